#pragma once

// The plan rows of allocations (budb) and obligation limits (limb) with their dated
// amendments, as every part of the program keeps them: which tables a plan window works on,
// how a classifier names a row's income or source code, the plan of a column as it stood on
// a date, and the writes that belong together (a row with its amendments, a year copied).

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorn::budget {

inline const QString kIncomePlan = QStringLiteral("D");
inline const QString kExpenditurePlan = QStringLiteral("R");
inline const QString kSourcesPlan = QStringLiteral("I");

struct PlanTables {
    QString table;    // budb or limb
    QString history;  // budb_history or limb_history
};
PlanTables planTables(bool limits);

// The columns an amendment may name, and the plan-row column each one changes.
inline const QStringList kAmendedFields = {"sum1", "sum2", "sum3", "sum4", "y_2", "y_3", "y_4"};
QString amendedColumn(const QString& field_izm);  // empty for a name not among them

// The condition that a classifier row `c` names the code of the plan row `p` (both columns
// `razdel`): income codes agree in characters 5 to 17 and from 21 on, source codes in 5 to 18
// and from 20 on; the administrator and the programme's first places are not compared. Empty
// for the expenditure plan, whose rows are named by their economic article.
QString codeNameCondition(const QString& kind, const QString& p, const QString& c);
// The classifier that names the codes of a plan kind: tsp2n, tsp15, tsp14.
QString namingClassifier(const QString& kind);
// The name of a code of the kind in the classifier of the year; empty when it has none.
QString planCodeName(db::Database& db, const QString& kind, const QString& razdel, int year);

// The plan of one column of a row as it stood at the end of `date`: the column less its
// amendments dated after it. Nothing when the row or the column is unknown.
std::optional<Money> planAsAt(db::Database& db, const PlanTables& t, std::int64_t key,
                              const QString& field_izm, const QDate& date);

// One dated amendment of a column, and the column moved by it, in one transaction.
// `beforeCommit`, when given, runs inside it; false fails the whole.
bool addAmendment(db::Database& db, const PlanTables& t, std::int64_t key, const QDate& date,
                  const QString& field_izm, Money sum_izm,
                  const std::function<bool()>& beforeCommit = {});

// A row and its amendments, in one transaction: both go or neither.
bool deletePlanRow(db::Database& db, const PlanTables& t, std::int64_t key);

// The rows of the organisation's previous year of the plan kind and budget kinds, every
// subdivision, added anew dated 1 January of `year`, in one transaction; the amendments stay
// behind, the new rows starting from the sums they reached. The number of rows added (none
// when the year holds rows of the plan kind and budget kinds already, copied by another
// workstation, say), or nothing when the copy failed and nothing was added.
std::optional<int> copyPreviousYear(db::Database& db, const PlanTables& t, int org, int year,
                                    const QString& kind, const QStringList& kinds,
                                    const std::function<bool()>& beforeCommit = {});

// Whether the organisation's year holds a row of the plan kind in the budget kinds, whatever
// the subdivision.
bool yearHasRows(db::Database& db, const PlanTables& t, int org, int year, const QString& kind,
                 const QStringList& kinds);

// The membership of `column` in the budget kinds as SQL with its values; "0 = 1" for no kind,
// so that a choice that yields no kind lists no row.
struct KindsCondition {
    QString sql;
    db::Args args;
};
KindsCondition kindsCondition(const QString& column, const QStringList& kinds);

}  // namespace vorn::budget
