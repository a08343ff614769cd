#include "reporting/plan_rules.h"

#include "reporting/entry_set.h"
#include "shell/services/code_helpers.h"
#include "shell/services/session.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <functional>

namespace vorn::reporting {
namespace rules {

namespace {

constexpr Account kHolder{"", Tail::Placeholder};
constexpr const char* kListed5 = "171,310,330,510,530";
constexpr const char* kListed7 = "171,310,330,510,530,540,810";

Account art(const char* prefix) {
    return {prefix, Tail::Article};
}
Account zero(const char* prefix) {
    return {prefix, Tail::Zero};
}
Account code(const char* prefix) {
    return {prefix, Tail::Code};
}

// An alternative with the plan row's classification on both sides.
Alternative plan(Kind kind, Account nd, Account nk, Amount amount, Fill fill1 = Fill::Plan) {
    return {kind,  nullptr,     Change::Any, nd,          nk,          amount,    Fill::Plan,
            fill1, Code::Blank, Code::Blank, Code::Blank, Code::Blank, Admin::Row};
}
// With the operation's classification on both sides (or the credit's own fill).
Alternative posted(Kind kind, Account nd, Account nk, Fill fill1 = Fill::Operation,
                   Change change = Change::Any) {
    return {kind,          nullptr,         change,    nd,          nk,
            Amount::Sumop, Fill::Operation, fill1,     Code::Blank, Code::Blank,
            Code::Blank,   Code::Blank,     Admin::Row};
}
// No classification on either side, an income code on both, the administrator "000".
Alternative income(Kind kind, Account nd, Account nk, Code rasdd) {
    return {kind,        nullptr,     Change::Any, nd,          nk,           Amount::Quarter,
            Fill::Blank, Fill::Blank, rasdd,       Code::Blank, Code::Razdel, Code::Blank,
            Admin::Zeros};
}
// The same with the source code on the sides given.
Alternative source(Kind kind, const char* codes, Account nd, Account nk, Amount amount,
                   Code ist = Code::Razdel, Code ist1 = Code::Razdel) {
    return {kind,        codes,       Change::Any, nd,          nk,   amount,      Fill::Blank,
            Fill::Blank, Code::Blank, ist,         Code::Blank, ist1, Admin::Zeros};
}
// An opening credit balance of 302: no debit account.
Alternative credit302(Kind kind, const char* nk) {
    return {kind,        nullptr,      Change::Any,        {"", Tail::None},
            art(nk),     Amount::Sumk, Fill::Blank,        Fill::Balance,
            Code::Blank, Code::Blank,  Code::IncomeLayout, Code::SourceLayout,
            Admin::Row};
}
// A following year's entry from a ready row.
Alternative ready(Kind kind, Account nd, Account nk, Amount amount) {
    return {kind,        nullptr,     Change::Any, nd,          nk,          amount,    Fill::Ready,
            Fill::Ready, Code::Ready, Code::Ready, Code::Ready, Code::Ready, Admin::Row};
}

Branch planBranch(const char* name, const char* cursor, From from, const char* kind,
                  bool perQuarter, std::vector<Alternative> alts) {
    Branch b{name, cursor, from, kind};
    b.perQuarter = perQuarter;
    b.date = perQuarter ? Date::Quarter : Date::FirstDay;
    b.alternatives = std::move(alts);
    return b;
}

Branch postingBranch(const char* name, const char* cursor, const char* debit, const char* credit,
                     Months months, std::vector<Alternative> alts) {
    Branch b{name, cursor, From::Postings};
    b.debit = debit;
    b.credit = credit;
    b.months = months;
    b.date = Date::Document;
    b.alternatives = std::move(alts);
    return b;
}

using V = ExchangeVariant;

// The branches every state run has, whatever the plan source: income, sources, obligations.
// Before 2016 the sources plan is on 503 19 / 503 11; the limits of the sources (D2) and the
// postings between the sources' 502 accounts (D8) are the current edition's alone.
std::vector<Branch> stateCommon(V v) {
    const Months period = Months::OpeningToReport;
    const bool before2016 = v == V::On2015;
    const Account d1nd = code(before2016 ? "503 19 " : "503 15 ");
    const Account d1nk = code(before2016 ? "503 11 " : "504 10 ");
    std::vector<Branch> out = {
        planBranch("C", kIncomeEntries, From::Allocations, "D", true,
                   {income(Kind::Budget, zero("507 10 "), zero("504 10 "), Code::Razdel),
                    income(Kind::Any, zero("504 11 "), zero("504 12 "), Code::Razdel)}),
        planBranch(
            "D1", kSourceEntries, From::Allocations, "I", false,
            {source(Kind::Any, kListed5, code("507 10 "), code("504 10 "), Amount::MinusYearTotal),
             source(Kind::Any, "640,710", code("507 10 "), code("504 10 "), Amount::YearTotal),
             source(Kind::Any, "540,810", d1nd, d1nk, Amount::MinusYearTotal),
             source(Kind::Any, nullptr, d1nd, d1nk, Amount::YearTotal)}),
        postingBranch("D3", kSourceEntries, "501 13", "502 11", period,
                      {posted(Kind::Budget, art("501 13 "), art("502 11 ")),
                       posted(Kind::Any, art("504 12 "), art("502 12 "))}),
        postingBranch("D4", kSourceEntries, "502 17", "502 11", period,
                      {posted(Kind::Any, art("502 17 "), art("502 11 "))}),
        postingBranch("D5", kSourceEntries, "501 13", "502 17", period,
                      {posted(Kind::Any, art("501 13 "), art("502 17 "))}),
        postingBranch("D6", kSourceEntries, "501 12", "501 14", period,
                      {posted(Kind::Any, art("501 12 "), art("501 14 "))}),
        planBranch("D7", kSourceEntries, From::Credit302, nullptr, false,
                   {credit302(Kind::Budget, "502 11 "), credit302(Kind::Any, "502 12 ")}),
    };
    if (v != V::Current) {
        return out;
    }
    out.insert(
        out.begin() + 2,
        planBranch(
            "D2", kSourceEntries, From::Limits, "I", false,
            {source(Kind::Any, "710", code("507 10 "), code("504 10 "), Amount::YearTotal),
             source(Kind::Any, "810", code("501 15 "), code("504 10 "), Amount::MinusYearTotal)}));
    const Alternative asPosted{Kind::Any,          nullptr,
                               Change::Any,        {"", Tail::Posted},
                               {"", Tail::Posted}, Amount::Sumop,
                               Fill::Blank,        Fill::Blank,
                               Code::IncomeLayout, Code::SourceLayout,
                               Code::IncomeLayout, Code::SourceLayout,
                               Admin::Row};
    out.push_back(postingBranch("D8a", kSourceEntries, "502 11,502 21,502 31",
                                "502 12,502 22,502 32", period, {asPosted}));
    out.push_back(postingBranch("D8b", kSourceEntries, "502 13,502 23,502 33",
                                "502 11,502 21,502 31", period, {asPosted}));
    return out;
}

// The limits received of the plan: per quarter on 501 15 / 501 13, on 501 15 / 501 12 in
// 2016 and 2017; before 2016 one amount up to the report quarter, on 1 January.
Branch limitsOfPlan(const char* name, V v) {
    const char* cursor = v == V::Current ? kLimitsPre1 : kLimitEntries;
    if (v == V::On2015) {
        return planBranch(name, cursor, From::LimitsSource, "R", false,
                          {plan(Kind::Budget, art("501 15 "), art("501 13 "), Amount::ToQuarter),
                           plan(Kind::Any, kHolder, kHolder, Amount::ToQuarter)});
    }
    const char* nk = v == V::On2018 ? "501 12 " : "501 13 ";
    return planBranch(name, cursor, From::LimitsSource, "R", true,
                      {plan(Kind::Budget, art("501 15 "), art(nk), Amount::Quarter),
                       plan(Kind::Any, kHolder, kHolder, Amount::Quarter)});
}

// The limits of the chief administrator: the current edition's alone.
Branch chiefLimits(const char* name) {
    return planBranch(name, kLimitsPre2, From::LimitsSource, "R", true,
                      {plan(Kind::Budget, art("501 11 "), art("501 12 "), Amount::Quarter),
                       plan(Kind::Any, kHolder, kHolder, Amount::Quarter)});
}

// The allocations' accounts of a budget kind: 503 15 / 503 12, before 2016 503 19 / 503 11.
const char* allocationsNd(V v) {
    return v == V::On2015 ? "503 19 " : "503 15 ";
}
const char* allocationsNk(V v) {
    return v == V::On2015 ? "503 11 " : "503 12 ";
}

std::vector<Branch> statePlan(V v) {
    const char* cursor = v == V::Current ? kLimitsPre1 : kLimitEntries;
    std::vector<Branch> out = {
        limitsOfPlan("A1", v),
        planBranch(
            "A2", cursor, From::Allocations, "R", false,
            {plan(Kind::Budget, art(allocationsNd(v)), art(allocationsNk(v)), Amount::YearTotal),
             plan(Kind::Any, art("504 11 "), art("504 12 "), Amount::YearTotal)}),
    };
    if (v == V::Current) {
        out.push_back(chiefLimits("A3"));
    }
    for (Branch& b : stateCommon(v)) {
        out.push_back(std::move(b));
    }
    return out;
}

// The limits received from postings: 501 15 to 501 13, in 2016 and 2017 501 15 to 501 12.
Branch limitsPosted(const char* name, V v) {
    const char* nk = v == V::On2018 ? "501 12" : "501 13";
    const char* written = v == V::On2018 ? "501 12 " : "501 13 ";
    return postingBranch(
        name, kLimitEntries, "501 15", nk, Months::ToReportQuarter,
        {posted(Kind::Budget, art("501 15 "), art(written)), posted(Kind::Any, kHolder, kHolder)});
}

// The allocations from postings, of the whole year.
Branch allocationsPosted(const char* name, V v) {
    const bool before2016 = v == V::On2015;
    return postingBranch(name, kLimitEntries, before2016 ? "503 19" : "503 15",
                         before2016 ? "503 11" : "503 12", Months::WholeYear,
                         {posted(Kind::Budget, art(allocationsNd(v)), art(allocationsNk(v))),
                          posted(Kind::Any, art("504 11 "), art("504 12 "))});
}

Branch chiefLimitsPosted(const char* name) {
    return postingBranch(name, kLimitEntries, "501 11", "501 12", Months::ToReportQuarter,
                         {posted(Kind::Budget, art("501 11 "), art("501 12 ")),
                          posted(Kind::Any, kHolder, kHolder)});
}

std::vector<Branch> statePostings(V v) {
    std::vector<Branch> out = {limitsPosted("B1", v), allocationsPosted("B2", v)};
    if (v == V::Current) {
        out.push_back(chiefLimitsPosted("B3"));
    }
    for (Branch& b : stateCommon(v)) {
        out.push_back(std::move(b));
    }
    return out;
}

// The sources plan of a kind whose prik is not "33" in the earlier editions: 504 10 000 /
// 503 11 000 for vbrefer "1", else 504 11 000 / 504 12 000, the listed codes negative, the
// code on both sides.
std::vector<Alternative> earlierSources() {
    return {
        source(Kind::BudgetOtherThan33, kListed7, zero("504 10 "), zero("503 11 "),
               Amount::MinusYearTotal),
        source(Kind::BudgetOtherThan33, nullptr, zero("504 10 "), zero("503 11 "),
               Amount::YearTotal),
        source(Kind::OtherThan33, kListed7, zero("504 11 "), zero("504 12 "),
               Amount::MinusYearTotal),
        source(Kind::OtherThan33, nullptr, zero("504 11 "), zero("504 12 "), Amount::YearTotal)};
}

// The branches every autonomous run has: 9.2 and 9.3. The earlier editions take the income
// KOSGU of prik "33" from the code itself, and before 2016 no posting 506 10 to 502 11.
std::vector<Branch> autonomousCommon(V v) {
    const Months period = Months::OpeningToReport;
    const Tail kosgu = v == V::Current ? Tail::Kosgu : Tail::IncomeKosgu;
    std::vector<Alternative> sources = {
        source(Kind::OtherThan33, kListed7, zero("507 10 "), zero("504 10 "),
               Amount::MinusYearTotal),
        source(Kind::OtherThan33, nullptr, zero("503 15 "), zero("504 10 "), Amount::YearTotal)};
    if (v != V::Current) {
        sources = earlierSources();
    }
    sources.push_back(source(Kind::Any, kListed7, zero("504 10 "), zero("507 10 "),
                             Amount::YearTotal, Code::Razdel, Code::Blank));
    sources.push_back(source(Kind::Any, nullptr, zero("507 10 "), zero("504 10 "),
                             Amount::YearTotal, Code::Blank, Code::Razdel));
    std::vector<Branch> out = {
        planBranch("9.2a", kIncomeEntries, From::Allocations, "D", true,
                   {income(Kind::Prik33, {"507 10 ", kosgu}, {"504 10 ", kosgu}, Code::Blank),
                    income(Kind::Budget, zero("507 10 "), zero("504 10 "), Code::Razdel),
                    income(Kind::Any, zero("504 11 "), zero("504 12 "), Code::Razdel)}),
        planBranch("9.3a", kSourceEntries, From::Allocations, "I", false, sources),
        postingBranch(
            "9.3b", kSourceEntries, v == V::On2015 ? "501 13" : "501 13,506 10", "502 11", period,
            {posted(Kind::Budget, art("501 13 "), art("502 11 "), Fill::Operation, Change::Before),
             posted(Kind::Any, art("504 12 "), art("502 11 "), Fill::Operation, Change::Before),
             posted(Kind::Any, art("506 10 "), art("502 11 "), Fill::Operation, Change::From)}),
        postingBranch("9.3c", kSourceEntries, "502 17", "502 11", period,
                      {posted(Kind::Any, art("502 17 "), art("502 11 "))}),
        postingBranch("9.3d", kSourceEntries, "501 13", "502 17", period,
                      {posted(Kind::Any, art("501 13 "), art("502 17 "))}),
        postingBranch("9.3e", kSourceEntries, "501 12", "501 14", period,
                      {posted(Kind::Any, art("501 12 "), art("501 14 "))}),
        planBranch("9.3f", kSourceEntries, From::Credit302, nullptr, false,
                   {credit302(Kind::Any, "502 11 ")}),
    };
    return out;
}

std::vector<Branch> autonomousPlan(V v) {
    const char* cursor = v == V::Current ? kLimitsPre1 : kLimitEntries;
    std::vector<Branch> out = {
        limitsOfPlan("9.1a", v),
        planBranch(
            "9.1b", cursor, From::Allocations, "R", false,
            {plan(Kind::Prik33, art("504 10 "), art("506 10 "), Amount::YearTotal,
                  Fill::BlankAddCode),
             plan(Kind::Budget, art(allocationsNd(v)), art(allocationsNk(v)), Amount::YearTotal),
             plan(Kind::Any, art("504 11 "), art("504 12 "), Amount::YearTotal)}),
    };
    if (v == V::Current) {
        out.push_back(chiefLimits("9.1c"));
    }
    for (Branch& b : autonomousCommon(v)) {
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<Branch> autonomousPostings(V v) {
    std::vector<Branch> out = {limitsPosted("9.1d", v), allocationsPosted("9.1e", v)};
    if (v == V::Current) {
        out.push_back(chiefLimitsPosted("9.1f"));
    }
    out.push_back(
        postingBranch("9.1g", kLimitEntries, "504 10", "506 10", Months::ToReportQuarter,
                      {posted(Kind::Any, art("504 10 "), art("506 10 "), Fill::BlankAddCode)}));
    for (Branch& b : autonomousCommon(v)) {
        out.push_back(std::move(b));
    }
    return out;
}

// The current edition: a pair per following year with its own figure, on that year's
// accounts. The earlier ones: one pair per row for the sum of the next two years, on the
// accounts of the first following year with 503 29 / 503 21 for vbrefer "1", whatever the
// amount.
std::vector<Branch> nextYears(V v) {
    struct Year {
        const char* names[2][2];  // expenditure, sources: the allocation and the limit branch
        Amount amount;
        const char* b503[2];
        const char* b504[2];
        const char* b501[2];
    };
    const Year years[] = {
        {{{"Y2R", "Y2R-501"}, {"Y2I", "Y2I-501"}},
         Amount::Year2,
         {"503 25 ", "503 22 "},
         {"504 20 ", "506 20 "},
         {"501 25 ", "501 23 "}},
        {{{"Y3R", "Y3R-501"}, {"Y3I", "Y3I-501"}},
         Amount::Year3,
         {"503 35 ", "503 32 "},
         {"504 30 ", "506 30 "},
         {"501 35 ", "501 33 "}},
        {{{"Y4R", "Y4R-501"}, {"Y4I", "Y4I-501"}},
         Amount::Year4,
         {"503 45 ", "503 42 "},
         {"504 40 ", "506 40 "},
         {"501 45 ", "501 43 "}},
    };
    const Year earlier = {{{"Y2R", "Y2R-501"}, {"Y2I", "Y2I-501"}},
                          Amount::Gsum,
                          {"503 29 ", "503 21 "},
                          {"504 20 ", "506 20 "},
                          {"501 25 ", "501 23 "}};
    const std::vector<Year> chosen = v == V::Current
                                         ? std::vector<Year>(std::begin(years), std::end(years))
                                         : std::vector<Year>{earlier};
    std::vector<Branch> out;
    for (const bool sources : {false, true}) {
        const From from = sources ? From::YearsI : From::YearsR;
        const char* cursor = sources ? kNextYearI : kNextYearR;
        auto acc = [&](const char* prefix, bool credit) {
            return Account{prefix,
                           sources ? Tail::Zero : (credit ? Tail::Article1 : Tail::Article)};
        };
        for (const Year& y : chosen) {
            out.push_back(planBranch(
                y.names[sources][0], cursor, from, nullptr, false,
                {ready(Kind::BudgetUnlessAuto33, acc(y.b503[0], false), acc(y.b503[1], true),
                       y.amount),
                 ready(Kind::Any, acc(y.b504[0], false), acc(y.b504[1], true), y.amount)}));
            out.push_back(planBranch(
                y.names[sources][1], cursor, from, nullptr, false,
                {ready(Kind::Any, acc(y.b501[0], false), acc(y.b501[1], true), y.amount)}));
        }
    }
    return out;
}

const char* name(From v) {
    switch (v) {
        case From::LimitsSource:
            return "l_table_budb";
        case From::Allocations:
            return "cur_budb";
        case From::Limits:
            return "cur_limb";
        case From::Postings:
            return "postings";
        case From::Credit302:
            return "ostatb 302 credit";
        case From::YearsR:
            return kYearsR;
        case From::YearsI:
            return kYearsI;
    }
    return "";
}
const char* name(Months v) {
    switch (v) {
        case Months::None:
            return "";
        case Months::ToReportQuarter:
            return "to the report quarter";
        case Months::WholeYear:
            return "whole year";
        case Months::OpeningToReport:
            return "opening to report month";
    }
    return "";
}
const char* name(Kind v) {
    switch (v) {
        case Kind::Any:
            return "any";
        case Kind::Budget:
            return "vbrefer 1";
        case Kind::Prik33:
            return "prik 33";
        case Kind::OtherThan33:
            return "prik other than 33";
        case Kind::BudgetOtherThan33:
            return "vbrefer 1, prik other than 33";
        case Kind::BudgetUnlessAuto33:
            return "vbrefer 1 unless autonomous prik 33";
    }
    return "";
}
const char* name(Change v) {
    switch (v) {
        case Change::Any:
            return "";
        case Change::Before:
            return "before the change";
        case Change::From:
            return "from the change";
    }
    return "";
}
QByteArray name(const Account& a) {
    switch (a.tail) {
        case Tail::Article:
            return QByteArray(a.prefix) + "+stat";  // st of a ready row
        case Tail::Article1:
            return QByteArray(a.prefix) + "+st1";
        case Tail::Zero:
            return QByteArray(a.prefix) + "000";
        case Tail::Code:
            return QByteArray(a.prefix) + "+code";
        case Tail::Kosgu:
            return QByteArray(a.prefix) + "+kosgu";
        case Tail::IncomeKosgu:
            return QByteArray(a.prefix) + "+razdel 24-26";
        case Tail::Posted:
            return "as posted";
        case Tail::None:
            return "none";
        case Tail::Placeholder:
            return "placeholder";
    }
    return {};
}
const char* name(Amount v) {
    switch (v) {
        case Amount::Quarter:
            return "quarter";
        case Amount::YearTotal:
            return "year total";
        case Amount::MinusYearTotal:
            return "minus year total";
        case Amount::Sumop:
            return "sumop";
        case Amount::Sumk:
            return "sumk";
        case Amount::Year2:
            return "sum_g2";
        case Amount::Year3:
            return "sum_g3";
        case Amount::Year4:
            return "sum_g4";
        case Amount::ToQuarter:
            return "quarters to the report quarter";
        case Amount::Gsum:
            return "gsum";
    }
    return "";
}
const char* name(Date v) {
    switch (v) {
        case Date::Quarter:
            return "quarter start";
        case Date::FirstDay:
            return "1 January";
        case Date::Document:
            return "datdok";
    }
    return "";
}
const char* name(Fill v) {
    switch (v) {
        case Fill::Plan:
            return "plan";
        case Fill::Operation:
            return "operation";
        case Fill::Blank:
            return "blank";
        case Fill::BlankAddCode:
            return "blank+statdop";
        case Fill::Balance:
            return "balance";
        case Fill::Ready:
            return "ready";
    }
    return "";
}
const char* name(Code v) {
    switch (v) {
        case Code::Blank:
            return "";
        case Code::Razdel:
            return "razdel";
        case Code::IncomeLayout:
            return "income code";
        case Code::SourceLayout:
            return "source code";
        case Code::Ready:
            return "ready";
    }
    return "";
}

}  // namespace

const std::vector<Branch>& branches(Set set, ExchangeVariant variant) {
    auto of = [](V v) {
        return std::vector<std::vector<Branch>>{statePlan(v), statePostings(v), autonomousPlan(v),
                                                autonomousPostings(v), nextYears(v)};
    };
    static const std::vector<std::vector<Branch>> sets[] = {of(V::Current), of(V::On2018),
                                                            of(V::On2015)};
    return sets[int(variant)][int(set)];
}

QByteArray listing() {
    QByteArray out =
        "set|branch|cursor|from|fl_what|debit|credit|months|per quarter|dv|kind|codes|"
        "change|nd|nk|gsum|fill|fill1|rasdd|ist|rasdd1|ist1|statadm\n";
    const char* setNames[] = {"state, plan", "state, postings", "autonomous, plan",
                              "autonomous, postings", "next years"};
    for (const V v : {V::Current, V::On2018, V::On2015}) {
        for (int s = 0; s < 5; ++s) {
            // The current edition's sets under their own names, the earlier ones with theirs.
            const QByteArray set = v == V::Current
                                       ? QByteArray(setNames[s])
                                       : QByteArray(setNames[s]) + " (" + variantName(v) + ")";
            for (const Branch& b : branches(Set(s), v)) {
                for (const Alternative& a : b.alternatives) {
                    const QList<QByteArray> cells = {set,
                                                     b.name,
                                                     b.cursor,
                                                     name(b.from),
                                                     b.planKind ? b.planKind : "",
                                                     b.debit ? b.debit : "",
                                                     b.credit ? b.credit : "",
                                                     name(b.months),
                                                     b.perQuarter ? "yes" : "",
                                                     name(b.date),
                                                     name(a.kind),
                                                     a.codes ? a.codes : "",
                                                     name(a.change),
                                                     name(a.nd),
                                                     name(a.nk),
                                                     name(a.amount),
                                                     name(a.fill),
                                                     name(a.fill1),
                                                     name(a.rasdd),
                                                     name(a.ist),
                                                     name(a.rasdd1),
                                                     name(a.ist1),
                                                     a.statadm == Admin::Zeros ? "000" : "row"};
                    out += cells.join('|') + '\n';
                }
            }
        }
    }
    return out;
}

}  // namespace rules

namespace {

using namespace rules;

constexpr const char* kKindsOfYear = "tmp_cursor_vidb_year";

// A piece of a statement with the values of its marks, in the order they stand.
struct Sql {
    QString text;
    db::Args args;
    Sql& operator<<(const QString& s) {
        text += s;
        return *this;
    }
    Sql& operator<<(const char* s) {
        text += QString::fromUtf8(s);
        return *this;
    }
    Sql& operator<<(const Sql& s) {
        text += s.text;
        args.insert(args.end(), s.args.begin(), s.args.end());
        return *this;
    }
    Sql& bind(const db::Value& v) {
        text += QLatin1Char('?');
        args.push_back(v);
        return *this;
    }
};

Sql condition(const db::SqlCondition& c) {
    return Sql{c.sql, c.args};
}

Sql codeList(const QString& column, const char* codes) {
    Sql s;
    s << column << " IN (";
    const QStringList list = QString::fromLatin1(codes).split(QLatin1Char(','));
    for (int i = 0; i < list.size(); ++i) {
        s << (i ? ", " : "");
        s.bind(list[i]);
    }
    return s << ")";
}

// The account begins with one of the prefixes: a pattern each, so that the account's index
// finds the postings.
Sql prefixList(const QString& column, const char* prefixes) {
    Sql s;
    s << "(";
    const QStringList list = QString::fromLatin1(prefixes).split(QLatin1Char(','));
    for (int i = 0; i < list.size(); ++i) {
        s << (i ? " OR " : "") << column << " GLOB ";
        s.bind(list[i] + QLatin1Char('*'));
    }
    return s << ")";
}

// What a branch reads, with the attributes of the budget kind of each row.
struct Context {
    const RunValues& run;
    const SourceSets& sets;
    const PlanValues& plan;
    bool autonomous;
    ExchangeVariant variant = ExchangeVariant::Current;
    // The postings of the set's posting branches, read once (see readPostings), and the bit
    // of each branch there; empty for a set without a posting branch.
    QString postings;
    std::vector<std::pair<const Branch*, std::int64_t>> postingBits;
};

constexpr const char* kPlanPostings = "tmp_cursor_plan_postings";

// The dates of the documents a posting branch takes, the bound one excluded.
std::pair<QDate, QDate> postingDates(const Branch& b, const Context& c) {
    if (b.months == Months::OpeningToReport) {
        return {c.run.periodFrom(), c.run.periodBefore()};
    }
    return {QDate(c.run.year, 1, 1), QDate(c.run.year + 1, 1, 1)};
}

// What a posting branch asks of a document d and its operation x, beside the organisations
// and kinds of the run that every posting branch asks alike: its accounts, then its dates
// unless they are the dates the postings are read in.
Sql postingTest(const Branch& b, const Context& c, const std::pair<QDate, QDate>& read) {
    Sql s;
    s << prefixList(QStringLiteral("x.schd"), b.debit) << " AND "
      << prefixList(QStringLiteral("x.schk"), b.credit);
    const auto dates = postingDates(b, c);
    if (dates != read) {
        s << " AND d.datdok >= ";
        s.bind(dates.first) << " AND d.datdok < ";
        s.bind(dates.second);
    }
    if (b.months == Months::ToReportQuarter) {
        s << " AND " << condition(c.run.monthWhere(QStringLiteral("d.datdok")));
    }
    return s;
}

Sql source(const Branch& b, const Context& c) {
    Sql s;
    const QString kinds = QLatin1String(kKindsOfYear);
    auto withKind = [&](const QString& rows, const char* vidb) {
        s << "SELECT x.*, " << (b.from == From::Postings ? "d.datdok, " : "")
          << "k.prik, k.vbrefer, k.vidb IS NOT NULL AS k_row FROM " << rows << " LEFT JOIN "
          << kinds << " k ON k.vidb = " << vidb << " WHERE ";
    };
    switch (b.from) {
        case From::LimitsSource:
        case From::Allocations:
        case From::Limits: {
            const QString table = b.from == From::LimitsSource ? c.plan.limitsSource
                                  : b.from == From::Limits     ? QLatin1String(kCurLimb)
                                                               : QLatin1String(kCurBudb);
            withKind(table + QStringLiteral(" x"), "x.vidb");
            s << "rtrim(x.razdel) <> '' AND x.fl_what = ";
            s.bind(QString::fromLatin1(b.planKind));
            break;
        }
        case From::Postings: {
            // The postings of the set read once (readPostings), in the order they were read,
            // with the operation's row itself, of the run's kinds.
            std::int64_t bit = 0;
            for (const auto& [branch, mask] : c.postingBits) {
                bit = branch == &b ? mask : bit;
            }
            s << "SELECT x.*, d.datdok, k.prik, k.vbrefer, k.vidb IS NOT NULL AS k_row FROM "
              << c.postings << " d CROSS JOIN " << c.sets.s_operab
              << " x ON x.rowid = d.op LEFT JOIN " << kinds
              << " k ON k.vidb = x.vidb WHERE d.mask & ";
            s.bind(bit) << " AND " << condition(c.run.kindIn(QStringLiteral("x.vidb")));
            break;
        }
        case From::Credit302:
            withKind(c.sets.s_ostatb + QStringLiteral(" x"), "x.vidb");
            s << "x.data >= ";
            s.bind(QDate(c.run.year, 1, 1)) << " AND x.data < ";
            s.bind(QDate(c.run.year, 2, 1)) << " AND x.sumk <> 0 AND x.sch GLOB ";
            s.bind(QStringLiteral("302*"))
                << " AND " << condition(c.run.orgIn(QStringLiteral("x.c_org"))) << " AND "
                << condition(c.run.kindIn(QStringLiteral("x.vidb")));
            break;
        case From::YearsR:
        case From::YearsI:
            s << "SELECT x.*, 1 AS k_row FROM "
              << QLatin1String(b.from == From::YearsR ? kYearsR : kYearsI) << " x WHERE 1";
            break;
    }
    return s;
}

Sql test(const Alternative& a, const Context& c) {
    Sql s;
    s << "1";
    switch (a.kind) {
        case Kind::Any:
            break;
        case Kind::Budget:
            s << " AND r.vbrefer = ";
            s.bind(QStringLiteral("1"));
            break;
        case Kind::Prik33:
            s << " AND r.prik = ";
            s.bind(QStringLiteral("33"));
            break;
        case Kind::OtherThan33:
            s << " AND r.k_row AND coalesce(r.prik, '') <> ";
            s.bind(QStringLiteral("33"));
            break;
        case Kind::BudgetOtherThan33:
            s << " AND r.k_row AND coalesce(r.prik, '') <> ";
            s.bind(QStringLiteral("33")) << " AND r.vbrefer = ";
            s.bind(QStringLiteral("1"));
            break;
        case Kind::BudgetUnlessAuto33:
            s << " AND r.vbrefer = ";
            s.bind(QStringLiteral("1")) << " AND NOT (";
            s.bind(c.autonomous) << " AND coalesce(r.prik, '') = ";
            s.bind(QStringLiteral("33")) << ")";
            break;
    }
    if (a.codes) {
        s << " AND " << codeList(QStringLiteral("substr(r.razdel, 25, 3)"), a.codes);
    }
    if (a.change != Change::Any) {
        // Before the change: no change within the year, or a document dated before it.
        s << (a.change == Change::Before ? " AND (" : " AND NOT (");
        s.bind(c.plan.changeDate == QDate(c.run.year, 1, 1)) << " OR r.datdok < ";
        s.bind(c.plan.changeDate) << ")";
    }
    return s;
}

Sql account(const Account& a, bool credit, From from) {
    Sql s;
    const bool ready = from == From::YearsR || from == From::YearsI;
    switch (a.tail) {
        case Tail::Article:
            s.bind(QString::fromLatin1(a.prefix)) << (ready ? " || r.st" : " || r.stat");
            break;
        case Tail::Article1:
            s.bind(QString::fromLatin1(a.prefix)) << " || r.st1";
            break;
        case Tail::Zero:
            s.bind(QString::fromLatin1(a.prefix) + QStringLiteral("000"));
            break;
        case Tail::Code:
            s.bind(QString::fromLatin1(a.prefix)) << " || substr(r.razdel, 25, 3)";
            break;
        case Tail::Kosgu:
            s.bind(QString::fromLatin1(a.prefix))
                << " || CASE WHEN rtrim(r.statan) <> '' THEN rtrim(r.statan) "
                   "ELSE rep_doh_kosgu(r.razdel, r.vidb) END";
            break;
        case Tail::IncomeKosgu:
            s.bind(QString::fromLatin1(a.prefix)) << " || substr(r.razdel, 24, 3)";
            break;
        case Tail::Posted:
            s << (credit ? "r.schk" : "r.schd");
            break;
        case Tail::None:
            s << "''";
            break;
        case Tail::Placeholder:
            s.bind(kPlaceholder);
            break;
    }
    return s;
}

Sql amount(Amount a, int quarter, int reportQuarter = 4) {
    Sql s;
    switch (a) {
        case Amount::ToQuarter: {
            QStringList sums;
            for (int q = 1; q <= reportQuarter; ++q) {
                sums << QStringLiteral("r.sum%1").arg(q);
            }
            s << QStringLiteral("vround(%1, 2)").arg(sums.join(QStringLiteral(" + ")));
            break;
        }
        case Amount::Gsum:
            s << "r.gsum";
            break;
        case Amount::Quarter:
            s << QStringLiteral("r.sum%1").arg(quarter);
            break;
        case Amount::YearTotal:
            s << "vround(r.sum1 + r.sum2 + r.sum3 + r.sum4, 2)";
            break;
        case Amount::MinusYearTotal:
            s << "vround(-(r.sum1 + r.sum2 + r.sum3 + r.sum4), 2)";
            break;
        case Amount::Sumop:
            s << "r.sumop";
            break;
        case Amount::Sumk:
            s << "r.sumk";
            break;
        case Amount::Year2:
            s << "r.sum_g2";
            break;
        case Amount::Year3:
            s << "r.sum_g3";
            break;
        case Amount::Year4:
            s << "r.sum_g4";
            break;
    }
    return s;
}

// The values an entry takes from its source row alone, whatever the quarter and the side:
// reckoned once per row in the statement's cursor (runBranch), where an entry's columns name
// them as r.<name>.
struct RowValue {
    const char* name;
    const char* expression;
};
constexpr RowValue kRowValues[] = {
    // The expense kind's first three characters followed by statdop.
    {"kind_statdop", "rtrim(substr(r.vrash || '   ', 1, 3) || r.statdop)"},
};

const RowValue* rowValue(const QString& name) {
    for (const RowValue& v : kRowValues) {
        if (name == QLatin1String(v.name)) {
            return &v;
        }
    }
    return nullptr;
}

// rasdr, st, cst, cstv of a side.
QStringList fill(Fill f, const QString& suffix) {
    switch (f) {
        case Fill::Plan:
        case Fill::Operation:
            return {"r.razdel", "r.stat", "r.cstat", "r.kind_statdop"};
        case Fill::Blank:
            return {"''", "''", "''", "''"};
        case Fill::BlankAddCode:
            return {"''", "''", "''", "rtrim('   ' || r.statdop)"};
        case Fill::Balance:
            return {"r.razdel", "r.stat", "r.cstat", "rtrim(r.vrash)"};
        case Fill::Ready:
            return {"r.rasdr" + suffix, "r.st" + suffix, "r.cst" + suffix, "r.cstv" + suffix};
    }
    return {};
}

QString codeColumn(Code code, From from, const QString& column, bool credit) {
    const QString extra = from == From::Credit302 ? QStringLiteral("r.kodandop")
                          : credit                ? QStringLiteral("r.kodandopk")
                                                  : QStringLiteral("r.kodandopd");
    switch (code) {
        case Code::Blank:
            return QStringLiteral("''");
        case Code::Razdel:
            return QStringLiteral("r.razdel");
        case Code::IncomeLayout:
            return QStringLiteral(
                       "CASE WHEN rtrim(%1) <> '' AND %1 GLOB '????? *' THEN %1 ELSE '' END")
                .arg(extra);
        case Code::SourceLayout:
            return QStringLiteral(
                       "CASE WHEN rtrim(%1) <> '' AND %1 GLOB '?????? *' THEN %1 ELSE '' END")
                .arg(extra);
        case Code::Ready:
            return QStringLiteral("r.") + column;
    }
    return {};
}

bool sameSql(const Sql& a, const Sql& b) {
    return a.text == b.text && a.args == b.args;
}

// One column chosen by the alternative each row passed; the expression itself when every
// alternative gives the same (every row of the statement passed one of them).
Sql chosen(const Branch& b, const std::function<Sql(const Alternative&)>& of) {
    std::vector<Sql> each;
    bool same = true;
    for (const Alternative& a : b.alternatives) {
        each.push_back(of(a));
        same = same && sameSql(each.back(), each.front());
    }
    if (same) {
        return each.front();
    }
    Sql s;
    s << "CASE r.alt";
    for (std::size_t i = 0; i < each.size(); ++i) {
        s << QStringLiteral(" WHEN %1 THEN ").arg(i) << each[i];
    }
    return s << " END";
}

Sql text(const QString& t) {
    return Sql{t, {}};
}

// The columns of a branch's entries for one quarter (the first when the branch is not per
// quarter), in the order of planEntryColumns().
std::vector<Sql> entryColumns(const Branch& b, const Context& c, int q) {
    std::vector<Sql> cols;
    cols.push_back(text(QStringLiteral("rep_count()")));
    cols.push_back(chosen(b, [&](const Alternative& a) { return account(a.nd, false, b.from); }));
    cols.push_back(chosen(b, [&](const Alternative& a) { return account(a.nk, true, b.from); }));
    cols.push_back(text(QStringLiteral("r.vidb")));
    cols.push_back(
        chosen(b, [&](const Alternative& a) { return amount(a.amount, q, c.run.reportQuarter); }));
    for (int side = 0; side < 2; ++side) {
        const QString suffix = side ? QStringLiteral("1") : QString();
        for (int i = 0; i < 4; ++i) {
            cols.push_back(chosen(b, [&](const Alternative& a) {
                return text(fill(side ? a.fill1 : a.fill, suffix)[i]);
            }));
        }
    }
    const char* codeNames[] = {"rasdd", "ist", "rasdd1", "ist1"};
    for (int i = 0; i < 4; ++i) {
        cols.push_back(chosen(b, [&](const Alternative& a) {
            const Code code[] = {a.rasdd, a.ist, a.rasdd1, a.ist1};
            return text(codeColumn(code[i], b.from, QLatin1String(codeNames[i]), i >= 2));
        }));
    }
    cols.push_back(chosen(b, [](const Alternative& a) {
        Sql s;
        if (a.statadm == Admin::Zeros) {
            s.bind(QStringLiteral("000"));
        } else {
            s << "r.statadm";
        }
        return s;
    }));
    cols.push_back(text(QStringLiteral("r.statdop")));
    Sql date;
    switch (b.date) {
        case Date::Quarter:
            date.bind(c.plan.quarter[q - 1]);
            break;
        case Date::FirstDay:
            date.bind(QDate(c.run.year, 1, 1));
            break;
        case Date::Document:
            date << "r.datdok";
            break;
    }
    cols.push_back(date);
    if (b.from == From::Postings) {
        cols.push_back(text(QStringLiteral(
            "CASE WHEN r.back_old_y THEN 'п' WHEN r.not_kassop THEN 'н' ELSE '' END")));
        cols.push_back(text(QStringLiteral("CASE WHEN r.back_old_d THEN 'п' ELSE '' END")));
    } else {
        cols.push_back(text(QStringLiteral("''")));
        cols.push_back(text(QStringLiteral("''")));
    }
    return cols;
}

// One value per quarter q.n: the expression itself when the quarters agree on it.
Sql byQuarter(const std::vector<Sql>& quarters) {
    bool same = true;
    for (const Sql& q : quarters) {
        same = same && sameSql(q, quarters.front());
    }
    if (same) {
        return quarters.front();
    }
    Sql s;
    s << "CASE q.n";
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        s << QStringLiteral(" WHEN %1 THEN ").arg(i + 1) << quarters[i];
    }
    return s << " END";
}

// Where a branch's statement puts its entries: into a cursor, or nowhere, only taking their
// running numbers.
struct Into {
    const char* cursor;  // nullptr: the numbers alone
};

// One statement for the whole branch. The alternative of each row is chosen once, in a
// cursor of the statement, and every column then reads it; a branch per quarter takes that
// cursor once per quarter, the quarters one after another, so that its entries come in the
// order (and with the numbers) of a statement per quarter. A quarter without a sum, and a
// following year without a figure, give no entry.
bool runBranch(db::Database& db, const Branch& b, const Context& c, Into into) {
    const int quarters = b.perQuarter ? 4 : 1;
    Sql alt;
    alt << "CASE";
    for (std::size_t i = 0; i < b.alternatives.size(); ++i) {
        alt << " WHEN " << test(b.alternatives[i], c) << QStringLiteral(" THEN %1").arg(i);
    }
    alt << " END";
    const Amount first = b.alternatives.front().amount;
    const bool nonZero = first == Amount::Quarter || first == Amount::Year2 ||
                         first == Amount::Year3 || first == Amount::Year4;
    if (!into.cursor) {
        // The numbers alone: one reading of the source, each row taking a number for each
        // entry it would give, a quarter's only where that quarter gives one.
        Sql numbers;
        numbers << "SELECT ";
        for (int q = 1; q <= quarters; ++q) {
            numbers << (q > 1 ? " + " : "") << "count(";
            if (nonZero && b.perQuarter) {
                numbers << "CASE WHEN " << amount(first, q) << " <> 0 THEN rep_count() END";
            } else {
                numbers << (b.perQuarter
                                ? QStringLiteral("CASE WHEN %1 THEN rep_count() END").arg(q)
                                : QStringLiteral("rep_count()"));
            }
            numbers << ")";
        }
        numbers << " FROM (" << source(b, c) << ") r WHERE (" << alt << ") IS NOT NULL";
        if (nonZero && !b.perQuarter) {
            numbers << " AND " << amount(first, 1) << " <> 0";
        }
        return db.scalar(numbers.text, numbers.args).has_value();
    }
    std::vector<std::vector<Sql>> perQuarter;
    for (int q = 1; q <= quarters; ++q) {
        perQuarter.push_back(entryColumns(b, c, q));
    }
    Sql cols;
    for (std::size_t i = 0; i < perQuarter.front().size(); ++i) {
        std::vector<Sql> column;
        for (const auto& q : perQuarter) {
            column.push_back(q[i]);
        }
        cols << (i ? ", " : "") << byQuarter(column);
    }
    // What the entries are made of, read from the rows of the statement's cursor.
    Sql entries;
    entries << QStringLiteral(" INSERT INTO %1 (%2) SELECT ")
                   .arg(QLatin1String(into.cursor), planEntryColumns().join(QLatin1Char(',')))
            << cols;
    entries << (b.perQuarter ? " FROM q CROSS JOIN r" : " FROM r") << " WHERE r.alt IS NOT NULL";
    if (nonZero && b.perQuarter) {
        std::vector<Sql> sums;
        for (int q = 1; q <= quarters; ++q) {
            sums.push_back(amount(first, q));
        }
        entries << " AND " << byQuarter(sums) << " <> 0";
    }
    // The cursor keeps only the columns the entries read, not every column of the source, and
    // reckons the values of a row (kRowValues) there, once for all its entries and sides.
    QStringList kept;
    static const QRegularExpression column(QStringLiteral("\\br\\.([a-z_0-9]+)"));
    for (auto m = column.globalMatch(entries.text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (name != QLatin1String("alt") && !kept.contains(name)) {
            kept << name;
        }
    }
    Sql all;
    all << "WITH r AS MATERIALIZED (SELECT ";
    for (const QString& name : kept) {
        const RowValue* v = rowValue(name);
        all << (v ? QStringLiteral("%1 AS %2, ").arg(QLatin1String(v->expression), name)
                  : QStringLiteral("r.%1, ").arg(name));
    }
    all << alt << " AS alt FROM (" << source(b, c) << ") r";
    if (nonZero && !b.perQuarter) {
        all << " WHERE " << amount(first, 1) << " <> 0";
    }
    all << ")";
    if (b.perQuarter) {
        all << ", q(n) AS (VALUES (1), (2), (3), (4))";
    }
    all << entries;
    return db.exec(all.text, all.args);
}

// The limits of the current edition from the plan stand in two cursors of their own, every
// entry numbered anew when both are put together in tmp_cursor_gl11, the first one's entries
// before the second one's. Those branches are run twice: in their place only taking their
// numbers, and at the end of the set writing their entries straight into tmp_cursor_gl11, in
// the order the two cursors give (each is read in the order of its numbers, which is the
// order its branches made them).
bool intermediate(const Branch& b) {
    return std::strcmp(b.cursor, kLimitsPre1) == 0 || std::strcmp(b.cursor, kLimitsPre2) == 0;
}

// The postings every posting branch of a set takes, read in one pass over the documents of
// the widest period, each with the bits of the branches that take it: the operation's rowid
// and the document's date, in the order of the documents and their operations that each
// branch's own reading gives, so that every branch finds its postings in that order.
bool readPostings(db::Database& db, const std::vector<Branch>& all, Context& c) {
    std::pair<QDate, QDate> read;
    for (const Branch& b : all) {
        if (b.from == From::Postings) {
            const auto [from, before] = postingDates(b, c);
            read.first = read.first.isNull() || from < read.first ? from : read.first;
            read.second = read.second.isNull() || before > read.second ? before : read.second;
        }
    }
    if (read.first.isNull()) {
        return true;
    }
    Sql mask;
    Sql any;
    for (const Branch& b : all) {
        if (b.from != From::Postings) {
            continue;
        }
        const std::int64_t bit = std::int64_t(1) << c.postingBits.size();
        c.postingBits.emplace_back(&b, bit);
        const Sql t = postingTest(b, c, read);
        mask << (mask.text.isEmpty() ? "" : " + ") << "CASE WHEN " << t << " THEN ";
        mask.bind(bit) << " ELSE 0 END";
        any << (any.text.isEmpty() ? "(" : " OR (") << t << ")";
    }
    // Only what the index of the operations by document holds is asked here, the accounts and
    // the operation's rowid, so that no operation is read; the branches, which read the
    // operations they take, ask their kind.
    const QString name = QLatin1String(kPlanPostings);
    Sql sql;
    sql << "SELECT " << mask << " AS mask, x.rowid AS op, d.datdok FROM " << c.sets.s_documents
        << " d JOIN " << c.sets.s_operab << " x ON x.counter = d.counter WHERE d.datdok >= ";
    sql.bind(read.first) << " AND d.datdok < ";
    sql.bind(read.second) << " AND " << condition(c.run.orgIn(QStringLiteral("d.c_org")))
                          << " AND (" << any << ")";
    if (!db.createCursor(name, sql.text, sql.args)) {
        return false;
    }
    c.postings = name;
    return true;
}

bool runSet(shell::Session& session, Set set, const Context& shared) {
    db::Database& db = session.database();
    const std::vector<Branch>& all = branches(set, shared.variant);
    Context c = shared;
    if (!readPostings(db, all, c)) {
        return false;
    }
    for (const Branch& b : all) {
        if (!runBranch(db, b, c, {intermediate(b) ? nullptr : b.cursor})) {
            return false;
        }
    }
    for (const char* pre : {kLimitsPre1, kLimitsPre2}) {
        for (const Branch& b : all) {
            if (std::strcmp(b.cursor, pre) == 0 && !runBranch(db, b, c, {kLimitEntries})) {
                return false;
            }
        }
    }
    return c.postings.isEmpty() || db.dropCursor(c.postings);
}

// The union tmp_cursor_gl12 of the plan cursors, in the order of the entries' numbers. Each
// cursor holds its entries in that order already, as its branches made them; when the
// numbers of no two cursors overlap, the cursors are copied one after another in that order,
// without a sort of the whole.
bool unitePlanCursors(db::Database& db) {
    const QString cols = planEntryColumns().join(QLatin1Char(','));
    struct Part {
        QString name;
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    std::vector<Part> parts;
    QStringList selects;
    for (const char* name : {kIncomeEntries, kSourceEntries, kNextYearR, kNextYearI}) {
        selects << QStringLiteral("SELECT %1 FROM %2").arg(cols, QLatin1String(name));
        const auto range =
            db.query(QStringLiteral("SELECT min(tmp_count), max(tmp_count), count(*) FROM %1")
                         .arg(QLatin1String(name)));
        if (!range || range->size() != 1) {
            return false;
        }
        const db::Row r = (*range)[0];
        if (r[2].integer() > 0) {
            parts.push_back({QLatin1String(name), r[0].integer(), r[1].integer()});
        }
    }
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.first < b.first; });
    bool apart = true;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        apart = apart && parts[i - 1].last < parts[i].first;
    }
    const QString name = QLatin1String(kPlanUnion);
    if (!apart) {
        return db.createCursor(name, selects.join(QStringLiteral(" UNION ALL ")) +
                                         QStringLiteral(" ORDER BY tmp_count"));
    }
    if (!db.createCursor(
            name, selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 0"))) {
        return false;
    }
    for (const Part& p : parts) {
        if (!db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                         .arg(name, cols, p.name))) {
            return false;
        }
    }
    return true;
}

void registerPlanFunctions(shell::Session& session) {
    registerRunFunctions(session);
    db::Database& db = session.database();
    if (!db.hasFunction(QStringLiteral("rep_doh_kosgu"))) {
        db.registerFunction(QStringLiteral("rep_doh_kosgu"), 2, true,
                            [](const db::Args& a) -> db::Value {
                                return shell::CodeHelpers::GetDohKosgu(a[0].text(), a[1].text());
                            });
    }
}

}  // namespace

bool buildPlanEntries(shell::Session& session, const RunValues& run, const SourceSets& sets,
                      const PlanOptions& options, const PlanValues& plan) {
    registerPlanFunctions(session);
    db::Database& db = session.database();
    if (!db.createCursor(
            QLatin1String(kKindsOfYear),
            QStringLiteral("SELECT vidb, rtrim(prik) AS prik, rtrim(vbrefer) AS vbrefer "
                           "FROM vidbudb WHERE fl_year = ? GROUP BY vidb"),
            {run.year})) {
        return false;
    }
    for (const char* name : {kLimitEntries, kIncomeEntries, kSourceEntries}) {
        if (!createPlanCursor(session, QLatin1String(name))) {
            return false;
        }
    }
    const Context c{run, sets, plan, plan.autonomous, run.variant, {}, {}};
    const Set set = plan.autonomous
                        ? (options.fromPlan ? Set::AutonomousPlan : Set::AutonomousPostings)
                        : (options.fromPlan ? Set::StatePlan : Set::StatePostings);
    if (!runSet(session, set, c)) {
        return false;
    }
    return db.dropCursor(QLatin1String(kKindsOfYear));
}

bool buildNextYearsAndUnion(shell::Session& session, const RunValues& run, bool autonomous) {
    registerPlanFunctions(session);
    db::Database& db = session.database();
    for (const char* name : {kNextYearR, kNextYearI}) {
        if (!createPlanCursor(session, QLatin1String(name))) {
            return false;
        }
    }
    static const SourceSets none;
    const PlanValues plan;
    const Context c{run, none, plan, autonomous, run.variant, {}, {}};
    if (!runSet(session, Set::NextYears, c)) {
        return false;
    }
    return unitePlanCursors(db);
}

}  // namespace vorn::reporting
