#pragma once

// The operations of the inventories statement on its marked item rows (the view by place,
// person and item): the menu, the checks they share, the rule of their accounts, and the
// write-off or transfer (1), internal move (8), own use of products (15) and change of
// budget kind (14). Each writes its documents as one generated run, or nothing.

#include "materials/fixedassets/operations/operations_menu.h"
#include "materials/generated_documents.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class cls_Error;
}  // namespace vorn::shell

namespace vorn::materials::inventories {

using fixedassets::MenuDialog;
using fixedassets::MenuRow;

// One item row of the grid's copy as the operations read it.
struct StatementRow {
    int gr3 = 0;  // 1 on an item row
    QString kodxr, kodmol, kodmat, vidb, sch;
    QString koran, koran2, koran3;
    Quantity kolm_ok;
    Money summ_ok;
    bool fl_sel = false;
};

// What the operations take of the statement on the screen.
struct StatementScope {
    QString vidb;       // the one budget kind of the filter; empty for several
    QString account;    // the account filter ("105 36 000"); empty for none
    QStringList kinds;  // the budget kinds counted
    QDate from, to;     // the date range computed
    // The statement's condition on the lines of the period, over d, o, dv and mdop.
    db::SqlCondition save_where2;
    bool filterOnKoran = false;
    // The computation carried the budget-kind column; unknown when the caller does not say.
    // The setting may have been switched since without the statement being computed again.
    std::optional<bool> vidbColumn;
    // True for a statement filtered by a "105 36" account from 2019: the KOSGU picker.
    bool fl_10536_2019 = false;
    QString l_p_kosgu;  // the KOSGU of the picker ("346" preset), read under that rule
    std::vector<StatementRow> rows;
};

// The KOSGU picker's rule: an account filter beginning with "105 36" from 2019.
bool kosguPicker(const QString& account, int year);

// The menu: 15 rows, 17 with the own-use row for an account filter beginning "105 37";
// separators at the odd rows.
std::vector<MenuRow> operationsMenu(const QString& account, bool fl_10536_2019);

// Operations 1, 8, 10, 11, 12, 14 and 15 are run here; 13 is switched off.
bool runsHere(const QString& code);

// A storage place entry of the marked rows: the place, its subdivision and, with the
// analytics strip on, the rows' analytics; its rows in the order of the statement.
struct PlaceEntry {
    QString kodxr, podrazd, koran, koran2, koran3;
    std::vector<StatementRow> items;
};

class InventoryOperations {
public:
    explicit InventoryOperations(shell::Session& session) : s_(session) {}

    // Runs the operation of a chosen code. True when something was written (and, for 14,
    // also when no row was marked): the statement is computed again.
    bool run(const QString& code, const StatementScope& scope);

    // The issue ("K") or receipt ("D") account of the filter's account: its first seven
    // characters and the tail of the side; under the KOSGU picker's rule the side's digit
    // and the picker's last two. Nothing when that rule has no KOSGU of three characters.
    static std::optional<QString> sideAccount(const shell::cls_Error& oerror,
                                              const StatementScope& scope, const QString& side,
                                              bool pickerRule);

    // The place entries of the marked item rows. `ownPlacesOnly`: places without a row in the
    // organisation's places are left out, and each entry carries the place's subdivision.
    std::vector<PlaceEntry> placeEntries(const StatementScope& scope, bool ownPlacesOnly);

    // The documents written by the last run.
    std::vector<WrittenDocument> written;
    // Handed to the run's transaction (tests break a run there).
    std::function<bool()> beforeCommit;
    // Called inside the transaction of the average price after each re-priced line and of
    // the carry-forward after each balance row, given its place from 0; false fails the run
    // (tests).
    std::function<bool(std::size_t)> afterEach;

private:
    bool oneKindAndAccount(const StatementScope& scope, bool changeOfKind);
    bool notTotal(const QString& account);
    bool confirm(const QString& question);
    void tell(const QString& text, const QString& caption);
    QString setting(const char* key, bool perOrganisation, const char* byDefault);
    bool subdivisionsValid(const std::vector<PlaceEntry>& entries);
    documents::Operation classified(const PlaceEntry& e, const QString& vidb,
                                    const QString& statadm, bool zeroArticle = false);

    bool writeOff(const StatementScope& scope);
    bool move(const StatementScope& scope);
    bool ownUse(const StatementScope& scope);
    bool changeOfKind(const StatementScope& scope);
    bool averagePrice(const StatementScope& scope);
    bool residualSums(const StatementScope& scope);
    bool carryForward(const StatementScope& scope);

    shell::Session& s_;
};

}  // namespace vorn::materials::inventories
