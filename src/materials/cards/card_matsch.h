#pragma once

// The card of one account of non-financial assets for a period, as figures and rows: the
// money balance and turnovers of the account part, the quantities and sums of its material
// lines narrowed to an item, place, person and item group, and the period's documents with
// their operations and lines.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::materials {

struct CardFilter {
    QDate from, to;
    QString sch;
    QStringList vidbs;  // the chooser's budget kinds
    QString kodmat, kodxr, kodmol;
    // The item group: every one, the codes marked in table_mater_group, all but those, or one.
    enum class Group { All, Selected, Excluded, One };
    Group group = Group::All;
    QString groupCode;
};

struct CardRow {
    int formatline = 0;  // 1 a document, 2 an operation, 0 a material line
    std::int64_t counter = 0, id = 0;
    QDate date;
    QString viddok, numdok, soder, kodmat, immat, debit, credit;
    std::optional<Money> debitSum, creditSum;
};

struct CardMatSch {
    QString part;   // the leading characters of the account compared
    QDate balanceDate;  // D0, moved to the account's own earliest one where it may be
    Money S0, B, E, TD, TK;
    Quantity Q0, QD, QK, Q1;
    Money M0, MD, MK, M1;
    std::vector<CardRow> rows;
};

// 3 characters for a group "00", 5 when the group's second digit is "0", else 6.
QString cardAccountPart(const QString& sch);

// The card: its material figures from the material balances at `balanceDate`, its money
// figures from the account balances at `ledgerBalanceDate`, the day the general ledger and the
// statements open the account from (the first day of the opening month). Nothing when a
// statement failed.
std::optional<CardMatSch> computeCardMatSch(db::Database& db, int organisation, int year,
                                            const QDate& balanceDate,
                                            const QDate& ledgerBalanceDate,
                                            const CardFilter& filter);

// What the template's texts name besides the figures.
struct CardTextInputs {
    int year = 0;           // the working year
    QString vidbCode;       // the one chosen budget kind; empty when the chooser is not on one
    QString vidbMark, vidbSign, vidbName;  // the chooser's code or mark, its sign, its name
    QString placeName, personName;         // empty for none chosen
};

// Texts 1 to 25 of the template, in order (index 0 is text 1).
std::vector<QString> cardTexts(const CardMatSch& card, const CardFilter& filter,
                               const CardTextInputs& inputs);

}  // namespace vorn::materials
