#include "materials/fixedassets/statement/monthly_depreciation.h"

namespace vorn::materials::fixedassets {

DepreciationRules DepreciationRules::forYear(int year, bool atOnceEveryYear) {
    DepreciationRules r;
    r.year = year;
    if (year >= kNewRulesYear) {
        r.lowerLimit = Money::fromWhole(kLowerNew);
        r.upperLimit = Money::fromWhole(kUpperNew);
        r.groups = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("111")};
    } else {
        r.lowerLimit = Money::fromWhole(kLowerOld);
        r.upperLimit = Money::fromWhole(kUpperOld);
        r.groups = {QStringLiteral("101"), QStringLiteral("102")};
        r.allCommissionYears = atOnceEveryYear;
    }
    return r;
}

bool DepreciationRules::aboveLower(Fixed<5> value, Quantity quantity) const {
    return value > multiply<5>(quantity, lowerLimit);
}

bool DepreciationRules::atOrBelowUpper(Fixed<5> value, Quantity quantity) const {
    return value <= multiply<5>(quantity, upperLimit);
}

bool DepreciationRules::atOnceForYear(std::optional<int> commissioned) const {
    if (newRules()) {
        return commissioned && *commissioned >= kNewRulesYear;
    }
    return allCommissionYears || (commissioned && *commissioned >= kOldAtOnceYear);
}

bool DepreciationRules::libraryFund(const QString& ownAccount, bool mark) const {
    if (newRules()) {
        return mark && ownAccount.startsWith(QLatin1String("101 08"));
    }
    return ownAccount.startsWith(QLatin1String("101 07"));
}

bool DepreciationRules::qualifyingGroup(const QString& rowAccount) const {
    return groups.contains(rowAccount.left(3));
}

Money RawDepreciation::rounded() const {
    return Money::fromUnits(fixed_detail::roundDiv(units, kPerRouble / Money::kFactor));
}

RawDepreciation rawMonthlyDepreciation(const DepreciationInput& in, const DepreciationRules& rules,
                                       const QDate& periodEnd) {
    if (!in.itemRow || !in.chain || in.metod_amort == kNoDepreciationMethod) {
        return {};
    }
    if (in.kolm_ok <= Quantity() || in.cena_ok <= Fixed<5>() || in.summ_ok <= Money()) {
        return {};
    }
    const bool byValue = rules.aboveLower(in.cena_ok, in.kolm_ok) && rules.qualifyingGroup(in.sch);
    if (!byValue && !rules.libraryFund(in.ownSch, in.bib_fond)) {
        return {};
    }
    const bool dated = in.datvvod.isValid();
    if (dated && in.datvvod > periodEnd) {
        return {};
    }
    if (rules.atOrBelowUpper(in.cena_ok, in.kolm_ok) &&
        rules.atOnceForYear(dated ? std::optional<int>(in.datvvod.year()) : std::nullopt)) {
        return RawDepreciation::whole(in.summ_ok);
    }
    if (dated && in.datvvod.year() == periodEnd.year() && in.datvvod.month() == periodEnd.month()) {
        return {};
    }
    // Five decimals times six are eleven; over 12 months and 100 percent.
    return {__int128(in.cena_ok.units()) * in.nizn.units()};
}

MonthlyDepreciation finishMonthlyDepreciation(RawDepreciation raw, Money summ_ok, bool itemRow) {
    if (!itemRow) {
        return {};
    }
    MonthlyDepreciation out;
    const RawDepreciation residual = RawDepreciation::whole(summ_ok);
    if (raw.units > residual.units) {
        out.am_mes = summ_ok > Money() ? summ_ok : Money();
    } else {
        out.am_mes = raw.rounded();
    }
    // What is left is the residual less the month's amount as it is posted: rounded apart, a
    // month of half a kopeck left a kopeck more than the ledger holds.
    const Money left = summ_ok - out.am_mes;
    out.summ_oo = left > Money() ? left : Money();
    return out;
}

}  // namespace vorn::materials::fixedassets
