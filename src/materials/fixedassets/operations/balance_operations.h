#pragma once

// The operations of the fixed-asset statement that work on the figures of every row of the
// last computation by places rather than on marked rows: the posting of the month's computed
// depreciation (4), the property-tax base of the month (9), the carry-forward of the closing
// balances into the next year's opening balances (12) and the disabled balances of a change
// of the organisation's type (13). Each writes all it writes in one transaction or nothing.

#include "materials/generated_documents.h"
#include "materials/fixedassets/statement/statement_selection.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials::fixedassets {

// One row of the grid cursor with the figures these operations read.
struct BalanceRow {
    int gr3 = 0;  // 1 on an item row
    QString kodxr, kodmol, kodmat, vidb, sch;
    QString koran, koran2, koran3;
    QString immat, imxr, immol;
    QDate datvvod;
    Quantity kolm_o1, kolm_ok;
    Money summ_o1, summ_ok;  // residual values at the balance date and the period's end
    Money cena_o1, cena_ok;  // balance values likewise
    Money am_mes;            // the month's depreciation
};

// What the operations take of the last computation.
struct BalanceScope {
    QString vidb;       // the one budget kind chosen; empty for several
    QStringList kinds;  // the budget kinds computed
    QString account;    // the account chosen ("101 34 000"); empty for all
    QDate upper;        // the period's upper date
    bool filterOnKoran = false;
    // A place, person, item, material group or analytics narrowed the computation.
    bool narrowed = false;
    // The computation carried the budget-kind column; unknown when the caller does not say.
    // The setting may have been switched since without the statement being computed again.
    std::optional<bool> vidbColumn;
    std::vector<BalanceRow> rows;
};

// A place, person, item, material group, analytics or type of means chosen in the filters.
bool narrowsItems(const StatementFilters& filters);

// The property-tax rows of a statement: the immovable and, from 2020, movable item rows of a
// working year and month, as table_nalog2 keeps them.
struct TaxItem {
    int katnal = 0;
    int id_gr_amort = 0;
};
struct TaxRow {
    QString kodmat, immat, imxr, immol, vidb, sch;
    QDate datvvod;
    Money cenapost;
    std::int64_t kolm = 0;
    Money cenaost, oststoim, cenaostl, oststoiml, cenaost3, oststoim3, cenaostd, oststoimd;
};
// `items` gives an item's category and depreciation group, none when either extra record is
// missing. `only106`: the run on a 106 account, which takes category 4 alone; a run on all
// accounts leaves the 106 rows to it.
std::vector<TaxRow> taxRows(const std::vector<BalanceRow>& rows, int year, int month,
                            bool only106,
                            const std::function<std::optional<TaxItem>(const QString&)>& items);
// The item is exempt from the base at a date: commissioned from 2018 on, a unit (the value
// over the quantity, over 1 for none) at most 100 000,00, compared exactly.
bool taxExempt(const QDate& datvvod, Money balance, Quantity quantity);

class BalanceOperations {
public:
    explicit BalanceOperations(shell::Session& session) : s_(session) {}

    static bool runs(const QString& code);
    // Runs operation 4, 9, 12 or 13 on the scope. True when it wrote.
    bool run(const QString& code, const BalanceScope& scope);

    // The documents the last posting wrote.
    std::vector<WrittenDocument> written;
    // Called inside the transaction after each document, balance row or tax row is written,
    // given its place in the run from 0; false fails the run. Tests break a run there.
    std::function<bool(std::size_t)> afterEach;

private:
    // The budget-kind column is set, and the rows carry it.
    bool vidbColumn(const BalanceScope& scope);
    void inform(const QString& text);
    bool postDepreciation(const BalanceScope& scope);
    bool carryForward(const BalanceScope& scope);
    bool propertyTax(const BalanceScope& scope);
    void failed();

    shell::Session& s_;
};

}  // namespace vorn::materials::fixedassets
