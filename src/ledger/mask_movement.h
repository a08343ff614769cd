#pragma once

// The movement on the accounts under two masks: the debit side of every figure from the
// accounts under the debit mask, the credit side from those under the credit mask, never netted
// against each other. The stored balances at the balance date, the turnover from there to the
// period, the postings of the period grouped by the chosen fields, the turnover and the closing
// figures.

#include "ledger/period_balance.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::ledger {

// How many leading characters of an account a mask compares: 3 for a synthetic mask (or one
// blank past the account), 6 for an account and analytic group, 8 down to the first digit of
// the operation code, 10 for a whole account.
int maskLength(const QString& mask);
// The account in `column` under the mask, every character bound, in the form the column's
// index serves.
db::SqlCondition maskCondition(const QString& column, const QString& mask);
// The accounts in `column` that begin with `head`, found through the column's index.
db::SqlCondition prefixCondition(const QString& column, const QString& head);

// The fields a statement can be grouped by, in the order of the grouping.
enum class MovementField {
    Razdel,
    Podrazd,
    Stat,
    Cstat,
    Vrash,
    Schd,
    Schk,
    Vidb,
    Datdok,
    Koddok,  // with the document kind's name
    Numdok,
    Soder,
    Rsch,
    Koran,
    Koran2,
    Koran3,
    Statan,
    Statan2,
    Statan3,
    IdMeans,  // with the code of the type of means
};
inline constexpr int kMovementFields = 20;
using MovementSwitches = std::array<bool, kMovementFields>;

enum class MovementScheme { ByDocuments, BySections, Free };

// The switches each fixed scheme stands for: "по документам" every field, "по разделам" the
// classification, "свободная" none until the user chooses.
MovementSwitches schemeSwitches(MovementScheme scheme);

// A condition on an analytics column, given the column's name ("o.koran", "b.koran"); empty
// for none.
using ColumnCondition = std::function<db::SqlCondition(const QString& column)>;

// What a statement's postings and stored balances pass: the organisation (over `org`, as
// "d." or "o.doc_" give it), the budget kinds, the three analytics and the type of means (over
// `own`); an empty condition adds nothing.
db::SqlCondition statementFilter(const ColumnCondition& organisation, const QStringList& kinds,
                                 const std::array<ColumnCondition, 3>& koran,
                                 const ColumnCondition& means, const QString& org,
                                 const QString& own);

struct MovementChoice {
    QString debitMask;
    QString creditMask;
    QDate from;
    QDate to;
    QDate balanceDate;
    ColumnCondition organisation;          // on c_org; empty: every organisation
    QStringList kinds;                     // the budget kinds
    std::array<ColumnCondition, 3> koran;  // koran, koran2, koran3
    ColumnCondition means;                 // on id_means
    MovementScheme scheme = MovementScheme::ByDocuments;
    MovementSwitches switches{};  // those of "свободная"; the fixed schemes use their own
};

struct MovementRow {
    int grPos = 3;   // 0 opening by classification, 1 opening, 2 before the period, 3 the
                     // period, 4 its turnover, 5 closing
    int grItog = 0;  // 0 detail, 2 summary, 3 a section's subtotal, 4 a group of sections'
    int counter = 0;
    QString statadm;
    std::array<QString, kMovementFields> fields;  // the date as "yyyy-MM-dd", id_means digits
    QDate datdok;
    int idMeans = 0;
    QString viddok;
    QString meanstype;
    Money sumd;
    Money sumk;
    Money razn;
    bool flCheck = false;

    const QString& field(MovementField f) const { return fields[int(f)]; }
    QString& field(MovementField f) { return fields[int(f)]; }
    QString soder() const { return field(MovementField::Soder); }
};

struct MovementStatement {
    std::vector<MovementRow> rows;
    MovementSwitches switches{};  // those the statement was grouped by
    // The postings of each side of the period, as the drill-down selects them.
    db::SqlCondition saveWhere1;
    db::SqlCondition saveWhere2;
};

// The period's postings of one side under the choice's filter, over operab "o" and
// documents "d".
db::SqlCondition movementSide(const MovementChoice& choice, bool debit);

// The statement of one side's postings of the period, summed over the switched fields, as it
// binds it.
db::SqlCondition movementPeriodQuery(const MovementChoice& choice, const MovementSwitches& switches,
                                     bool debit);

// A list of budget kinds with no kind, or a period without one of its dates, would give a
// statement that looks as if nothing had moved: the message that says which.
std::optional<QString> movementInputMessage(const MovementChoice& choice);

// Nothing when a statement failed.
std::optional<MovementStatement> maskMovement(db::Database& db, const MovementChoice& choice);

// The display positions of the grid's amounts ("Сумма Д", "Сумма К"), counted from 1.
inline constexpr int kDebitPosition = 8;
inline constexpr int kCreditPosition = 9;

// The list of the postings behind the amount of `row` at the display `position` of the grid:
// those of the period on that side, narrowed by what the row was grouped by. `now` are the
// switches as the window holds them (the analytics and the type of means narrow only while
// theirs are on). Nothing from another column or from a row outside the period.
std::optional<db::SqlCondition> movementDrillDown(const MovementStatement& statement,
                                                  const MovementRow& row, int position,
                                                  const MovementSwitches& now,
                                                  const QString& enumerate);

}  // namespace vorn::ledger
