#include "reporting/variant.h"

#include <QList>

namespace vorn::reporting {

namespace {

// Current, 2016-2017, before 2016.
constexpr VariantSwitches kSwitches[] = {
    {.shortContainerRefusal = false,
     .typeChange = true,
     .useInTables = true,
     .ownCounter = false,
     .speedUp = true,
     .transfers = true,
     .lists = 9,
     .marks = true,
     .spare40130 = true,
     .directoryJoin = true,
     .postings1718 = true,
     .transferCode = 0,
     .pri = true,
     .dopkod = 20,
     .dkd = 50,
     .secondRemarking = true,
     .colP1 = true,
     .fields = 50,
     .programByYear = false,
     .planHistory = true,
     .limitsFromLimb = true,
     .nextAssigOption = true,
     .nextYearsFromRows = false,
     .yearAfterFromNext = true,
     .nextSourcesAll = false,
     .sourcesBeforeNext = false,
     .nextYears = 3},
    {.shortContainerRefusal = true,
     .typeChange = false,
     .useInTables = true,
     .ownCounter = false,
     .speedUp = true,
     .transfers = false,
     .lists = 5,
     .marks = true,
     .spare40130 = true,
     .directoryJoin = false,
     .postings1718 = false,
     .transferCode = 37,
     .pri = false,
     .dopkod = 8,
     .dkd = 50,
     .secondRemarking = false,
     .colP1 = true,
     .fields = 49,
     .programByYear = false,
     .planHistory = false,
     .limitsFromLimb = true,
     .nextAssigOption = false,
     .nextYearsFromRows = true,
     .yearAfterFromNext = true,
     .nextSourcesAll = false,
     .sourcesBeforeNext = true,
     .nextYears = 1},
    {.shortContainerRefusal = true,
     .typeChange = false,
     .useInTables = false,
     .ownCounter = true,
     .speedUp = false,
     .transfers = false,
     .lists = 4,
     .marks = false,
     .spare40130 = false,
     .directoryJoin = false,
     .postings1718 = false,
     .transferCode = 24,
     .pri = false,
     .dopkod = 4,
     .dkd = 24,
     .secondRemarking = false,
     .colP1 = false,
     .fields = 46,
     .programByYear = true,
     .planHistory = false,
     .limitsFromLimb = false,
     .nextAssigOption = false,
     .nextYearsFromRows = true,
     .yearAfterFromNext = false,
     .nextSourcesAll = true,
     .sourcesBeforeNext = false,
     .nextYears = 1},
};

}  // namespace

const VariantSwitches& switches(ExchangeVariant variant) {
    return kSwitches[int(variant)];
}

const char* variantName(ExchangeVariant variant) {
    switch (variant) {
        case ExchangeVariant::Current:
            return "current";
        case ExchangeVariant::On2018:
            return "2016-2017";
        case ExchangeVariant::On2015:
            return "before 2016";
    }
    return "";
}

ExchangeVariant variantOfYear(int year, bool oldRun) {
    if (year < 2016) {
        return ExchangeVariant::On2015;
    }
    return year < 2018 || oldRun ? ExchangeVariant::On2018 : ExchangeVariant::Current;
}

QByteArray variantListing() {
    const ExchangeVariant all[] = {ExchangeVariant::Current, ExchangeVariant::On2018,
                                   ExchangeVariant::On2015};
    QByteArray out = "switch";
    for (ExchangeVariant v : all) {
        out += QByteArray("|") + variantName(v);
    }
    out += '\n';
    auto line = [&](const char* name, auto of) {
        out += name;
        for (ExchangeVariant v : all) {
            out += '|' + QByteArray::number(of(switches(v)));
        }
        out += '\n';
    };
#define VORN_SWITCH(member) line(#member, [](const VariantSwitches& s) { return int(s.member); })
    VORN_SWITCH(shortContainerRefusal);
    VORN_SWITCH(typeChange);
    VORN_SWITCH(useInTables);
    VORN_SWITCH(ownCounter);
    VORN_SWITCH(speedUp);
    VORN_SWITCH(transfers);
    VORN_SWITCH(lists);
    VORN_SWITCH(marks);
    VORN_SWITCH(spare40130);
    VORN_SWITCH(directoryJoin);
    VORN_SWITCH(postings1718);
    VORN_SWITCH(transferCode);
    VORN_SWITCH(pri);
    VORN_SWITCH(dopkod);
    VORN_SWITCH(dkd);
    VORN_SWITCH(secondRemarking);
    VORN_SWITCH(colP1);
    VORN_SWITCH(fields);
    VORN_SWITCH(programByYear);
    VORN_SWITCH(planHistory);
    VORN_SWITCH(limitsFromLimb);
    VORN_SWITCH(nextAssigOption);
    VORN_SWITCH(nextYearsFromRows);
    VORN_SWITCH(yearAfterFromNext);
    VORN_SWITCH(nextSourcesAll);
    VORN_SWITCH(sourcesBeforeNext);
    VORN_SWITCH(nextYears);
#undef VORN_SWITCH
    return out;
}

}  // namespace vorn::reporting
