#pragma once

// The plan entries of a run as data: every branch of the state rule set, of the rule set of
// budget and autonomous institutions and of the following years is a row of one table (its
// source rows, the postings it takes, and per test of the budget kind its accounts, amount and
// fills), and one interpreter turns each row into a parameterised query that adds its entries
// to its cursor with their own running numbers.

#include "reporting/plan_figures.h"
#include "reporting/source_sets.h"
#include "reporting/variant.h"

#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kLimitsPre1 = "tmp_cursor_gl11_pre1";
inline constexpr const char* kLimitsPre2 = "tmp_cursor_gl11_pre2";
inline constexpr const char* kLimitEntries = "tmp_cursor_gl11";
inline constexpr const char* kIncomeEntries = "tmp_cursor_gl12_1";
inline constexpr const char* kSourceEntries = "tmp_cursor_gl12_2";
inline constexpr const char* kNextYearR = "tmp_cursor_gl12_3";
inline constexpr const char* kNextYearI = "tmp_cursor_gl12_4";
inline constexpr const char* kPlanUnion = "tmp_cursor_gl12";

// The text "0" and nine blanks: an entry the assembly drops.
inline const QString kPlaceholder = QStringLiteral("0         ");

namespace rules {

// Where a branch reads its rows.
enum class From {
    LimitsSource,  // l_table_budb
    Allocations,   // cur_budb
    Limits,        // cur_limb, whatever the limits source
    Postings,      // the documents and operations of the source sets
    Credit302,     // the opening balances of January on the accounts 302 with a credit
    YearsR,        // tmp_cursor_budb_years_r
    YearsI,        // tmp_cursor_budb_years_i
};
// The months of the document date a posting branch takes.
enum class Months { None, ToReportQuarter, WholeYear, OpeningToReport };
// The test of an alternative; the alternatives of a branch are tried in order, and a row that
// passes none of them gives no entry.
enum class Kind {
    Any,
    Budget,             // vbrefer "1"
    Prik33,             // prik "33"
    OtherThan33,        // a row of the year whose prik is not "33"
    BudgetOtherThan33,  // the same with vbrefer "1"
    BudgetUnlessAuto33  // vbrefer "1", unless the run is autonomous and prik is "33"
};
enum class Change { Any, Before, From };
// What follows an account's prefix.
enum class Tail {
    Article,      // stat of the source row
    Article1,     // st1 of a row of the following years
    Zero,         // "000"
    Code,         // characters 25 to 27 of razdel
    Kosgu,        // statan of the income row, else its KOSGU by the code and kind
    IncomeKosgu,  // characters 24 to 26 of the income code razdel
    Posted,       // the posting's own account
    None,         // no account
    Placeholder,  // the placeholder, prefix unused
};
// ToQuarter: the quarters up to the report quarter in one; Gsum: the following years' sum.
enum class Amount {
    Quarter,
    YearTotal,
    MinusYearTotal,
    Sumop,
    Sumk,
    Year2,
    Year3,
    Year4,
    ToQuarter,
    Gsum
};
enum class Date { Quarter, FirstDay, Document };
// The classification of one side.
enum class Fill {
    Plan,          // razdel, stat, cstat, vrash's first three and statdop of the plan row
    Operation,     // the same of the operation
    Blank,         // none
    BlankAddCode,  // none, the expense kind blank followed by statdop
    Balance,       // razdel, stat, cstat of the balance row and vrash alone
    Ready,         // the columns of a row of the following years as they are
};
// An income or source code column.
enum class Code { Blank, Razdel, IncomeLayout, SourceLayout, Ready };
enum class Admin { Row, Zeros };

struct Account {
    const char* prefix;
    Tail tail;
};

struct Alternative {
    Kind kind = Kind::Any;
    const char* codes = nullptr;  // the code (characters 25 to 27 of razdel) is one of these
    Change change = Change::Any;
    Account nd;
    Account nk;
    Amount amount;
    Fill fill;
    Fill fill1;
    Code rasdd, ist, rasdd1, ist1;
    Admin statadm = Admin::Row;
};

struct Branch {
    const char* name;
    const char* cursor;
    From from;
    const char* planKind = nullptr;  // fl_what of the plan rows
    const char* debit = nullptr;     // the postings' debit prefixes, comma separated
    const char* credit = nullptr;    // the postings' credit prefixes
    Months months = Months::None;
    bool perQuarter = false;  // one entry per quarter whose sum is not zero
    Date date;
    std::vector<Alternative> alternatives;
};

// The rule sets: state (step 8, plan or postings), budget and autonomous (step 9), and the
// following years (step 10).
enum class Set { StatePlan, StatePostings, AutonomousPlan, AutonomousPostings, NextYears };
const std::vector<Branch>& branches(Set set, ExchangeVariant variant = ExchangeVariant::Current);
// Every branch of every set of every variant, one line per alternative.
QByteArray listing();

}  // namespace rules

// Step 8 or 9 by the run's mode and plan source: tmp_cursor_gl11, _gl12_1 and _gl12_2.
bool buildPlanEntries(shell::Session& session, const RunValues& run, const SourceSets& sets,
                      const PlanOptions& options, const PlanValues& plan);
// Step 10: tmp_cursor_gl12_3 and _4, then the union tmp_cursor_gl12.
bool buildNextYearsAndUnion(shell::Session& session, const RunValues& run, bool autonomous);

}  // namespace vorn::reporting
