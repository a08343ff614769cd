#pragma once

// The movement by analytics: for one account of the chart, the opening balance, the turnovers
// of a period and the closing balance of every analytic item of the account, each item broken
// down by the grouping codes switched on. Every detail row is netted; a subtotal follows each
// run of one item, then "ИТОГО:" and "Сальдо:".

#include "ledger/mask_movement.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vorn::ledger {

// The grouping codes, in the order they group and sort the rows.
enum class AnalyticField {
    StatAdm,
    Vidb,
    Vr,  // the account group: characters 5-6 of the account
    Kosgu,
    Razdel,
    Podrazd,
    Stat,
    Cstat,
    Vrash,
    Dohod,  // the extra code of the side
    Koran,
    Koran2,
    Koran3,
    Statan,
    Statdop,  // the purpose code, though its switch speaks of the second article
    Statan3,
    Means,  // id_means, then the code of the type of means
    Dog,    // the contract's key, then its name
};
inline constexpr int kAnalyticFields = 18;
using AnalyticSwitches = std::array<bool, kAnalyticFields>;

inline bool on(const AnalyticSwitches& s, AnalyticField f) {
    return s[int(f)];
}

// The stored settings: switch i is the character at position 2i-1, in this order.
extern const std::array<AnalyticField, kAnalyticFields> kAnalyticStoredOrder;
inline constexpr const char* kAnalyticSwitchesDefault = "1,1,1,1,1,1,0,0,0,0,1,0,0,0,0,1,1,0";
// Any text is read, never refused: a short text leaves the later switches off, except the three
// added last (KOSGU and the administrator on for an old text, the contract off).
AnalyticSwitches readAnalyticSwitches(const QString& stored);
// All eighteen, "1" or "0", joined by commas.
QString writeAnalyticSwitches(const AnalyticSwitches& switches);

// The switches a change of `field` by the user turns off: the income code and the expense
// classification exclude each other; the others take no part.
void analyticSwitchChanged(AnalyticSwitches& switches, AnalyticField field);

// How much of a side's account must equal the chosen one: the first `length` characters and,
// where `tenth` is set, the tenth as well ("205 00 007", "205 23 007").
struct AnalyticAccountRule {
    int length = 10;
    QChar tenth;
};
AnalyticAccountRule analyticAccountRule(const QString& account);
// The account of the other side of a 302/206 pair; empty for any other account.
QString pairedAccount(const QString& account);
// Where the KOSGU part of an account starts, counted from 1: 8 for the accounts whose KOSGU
// is three characters long, else 9.
int kosguStart(const QString& account);
// The accounts in `column` the rule takes for `account`, and for `pair` as well when given.
db::SqlCondition analyticAccountCondition(const QString& column, const QString& account,
                                          const QString& pair = {});

struct ItemMovementChoice {
    QString account;
    QString pair;  // the paired 302/206 account while its box is shown and ticked; else empty
    QString itemKind;
    QString itemCode;  // empty: every item
    QDate from;
    QDate to;
    QDate balanceDate;
    int organisation = 0;
    QStringList kinds;
    std::array<ColumnCondition, 3> koran;  // koran, koran2, koran3; empty for none
    ColumnCondition means;                 // on id_means
    AnalyticSwitches switches{};
    bool allRows = false;          // keep the items without balance and movement
    bool subtotalsHidden = false;  // the names are shown once among the rows in view
};

struct ItemMovementRow {
    int counter = 0;  // the detail rows' running number; 0 on the others
    bool flCheck = false;
    int grItog = 1;  // 1 detail, 2 an item's subtotal, 3 the totals
    QString an;
    QString kod;
    QString im;
    std::array<QString, kAnalyticFields> fields;  // id_means and c_dogovor as digits
    QString meanstype;
    QString imDogovor;
    Money sumNd, sumNk, sumOd, sumOk, sumKd, sumKk;

    const QString& field(AnalyticField f) const { return fields[int(f)]; }
    QString& field(AnalyticField f) { return fields[int(f)]; }
};

struct ItemMovement {
    std::vector<ItemMovementRow> rows;
    AnalyticSwitches switches{};  // those the statement was grouped by
    QString account;
    QString pair;
    // The postings behind the opening (1, 2) and the turnovers (3, 4), before their side,
    // item, account and row are added.
    std::array<db::SqlCondition, 4> saveWhere;
};

// The organisation (of the document for a posting, over `org`), the budget kinds, the three
// analytics and the type of means (over `own`): what the postings and the stored balances of a
// choice pass.
db::SqlCondition itemMovementFilter(const ItemMovementChoice& choice, const QString& org,
                                    const QString& own);

// "Выберите счет." without an account, and the empty budget-kind list or period as the other
// statements tell them.
std::optional<QString> analyticInputMessage(const ItemMovementChoice& choice);
// The empty budget-kind list or period alone: what the prints of their own figures, which
// need no account, refuse.
std::optional<QString> kindsAndPeriodMessage(
    const ItemMovementChoice& choice,
    const QString& notDone = QStringLiteral("Ведомость не построена."));

// Whence the postings' turnovers are read: the whole months of the opening's span and of the
// period from the sums the database keeps by month, where the choice reads nothing they lack,
// and only the days of a month taken in part from the postings; or every turnover from the
// postings themselves, which the kept sums must always equal.
enum class TurnoverSource { KeptMonths, Postings };

// Whether the kept months hold every column the choice groups and chooses by: not the
// contract, which is its document's.
bool keptMonthsServe(const ItemMovementChoice& choice);

// Nothing when a statement failed.
std::optional<ItemMovement> analyticMovement(db::Database& db, const ItemMovementChoice& choice,
                                             TurnoverSource source = TurnoverSource::KeptMonths);

// The display positions of the grid's opening and turnover amounts, counted from 1: "Ост.Н. Д.",
// "Ост.Н. К.", "Обор. Д.", "Обор. К.".
inline constexpr int kOpeningDebitPosition = 21;
inline constexpr int kCreditTurnoverPosition = 24;

// The postings behind the amount of `row` at the display `position`: those of the amount's
// dates and side, of the row's item, on the statement's account, narrowed by what the row was
// grouped by. Nothing from another column or from a total row.
std::optional<db::SqlCondition> analyticDrillDown(const ItemMovement& statement,
                                                  const ItemMovementRow& row, int position);

// Names shown once, going down the rows in view: a name equal to the last one kept is blanked;
// a subtotal's empty name is kept, so the next item shows its name again.
void blankRepeatedNames(std::vector<ItemMovementRow>& rows, bool subtotalsHidden);

}  // namespace vorn::ledger
