#pragma once

// The computation of the inventories turnover statement: the window's filters in as values,
// the statement's rows out. It reads the material lines of the organisation's operations on
// 105 and 108 and the stored balances of materials, as four kinds of lines (before the period,
// the period, up to its end, the stored balances), and sums them per item in one of five
// views: simple, by documents, by places, persons and items, by persons, and the chessboard
// of items against places and persons.

#include "materials/fixedassets/statement/statement_selection.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::materials::inventories {

using fixedassets::ColumnCondition;

// A unit price: the amount over the quantity, kept to a millionth of a rouble.
using Price = Fixed<6>;

inline constexpr const char* kInventoryTotalPrefix = "      Итого по ";
inline constexpr const char* kChessTotalName = "ИТОГО:   ";

// What the window holds when the statement is computed.
struct InventoryFilters {
    int view = 1;  // 1 simple, 2 by documents, 3 place, person, item, 4 by person, 5 chessboard
    QDate from;
    QDate to;
    QString kind;       // the one budget kind chosen, else empty
    QStringList kinds;  // the budget kinds counted
    QString account;    // "SSS GG KKK", or empty
    QString item;
    QString place;
    QString person;
    ColumnCondition group;  // on mdop.groupmat
    std::array<ColumnCondition, 3> koran;
    ColumnCondition means;          // on the key of the type of means
    std::array<bool, 3> noKoran{};  // those analytics' columns left blank
    bool noInternalMoves = false;   // the internal-moves box
    bool allMat = false;            // every item row, also those without figures
    bool filterOnKoran = false;     // the analytics strip is in use
};

// The workstation's display switches.
struct InventorySettings {
    bool vidb = true;    // ob_var5_vidb "1": the budget kind is a column of views 3 and 4
    bool ost = false;    // ob_var5_ost "1": the opening balance keeps a row
    bool grmat = false;  // ob_var5_grmat "1": the material group is a column of view 3
};

// What a computation selects: its dates, the side test and the conditions of the four kinds.
struct InventorySelection {
    int save_kodvar = 0;
    QDate from;
    QDate to;
    QDate balanceDate;
    bool only10537 = false;  // the side test counts only "105 37" sides
    bool filterOnKoran = false;
    std::array<bool, 3> fl_no_koran{};
    db::SqlCondition operations;  // over d, o, dv, mdop, without dates
    db::SqlCondition balances;    // over ostatmat "dv", mdop, without the date
    // 1 before the period (for a period that starts before the balance date, the lines from
    // its start to the day before the balance date, taken away: where1Sign -1), 2 the period,
    // 3 up to its end (where3Sign likewise), 4 the stored balances at the balance date.
    db::SqlCondition save_where1;
    db::SqlCondition save_where2;
    db::SqlCondition save_where3;
    db::SqlCondition save_where4;
    int where1Sign = 0;
    int where3Sign = 0;
};

// The conditions an account gives on the operations and on the stored balances.
struct InventoryAccountTerms {
    db::SqlCondition postings;
    db::SqlCondition balances;
    bool subAccount = false;  // its balance date is its own earliest of the year
    bool only10537 = false;
};
InventoryAccountTerms inventoryAccountTerms(const QString& account);

// Whether a side's account is counted by the side test.
bool passesSideTest(const QString& account, bool only10537);

// Whether the documents of kind "90" are left out.
bool leavesOutMoves(int view, bool place, bool person, bool noInternalMoves);

// The selection of the filters for organisation `kodOrg`, working year `year`, with the
// balance date of the parameter; a sub-account moves it to its own earliest balance date of
// the year. Nothing when that read failed.
std::optional<InventorySelection> selectInventories(db::Database& db, const InventoryFilters& f,
                                                    int kodOrg, int year, const QDate& balanceDate);

// One line of the line set.
struct InventoryLine {
    int gr = 0;
    std::int64_t tmp_id = 0;
    QString kodmat;
    QString edizm;
    QString immat;
    QString groupmat;
    QDate datdok;
    QString koddok;
    QString numdok;
    QString soder;
    QString vidb;
    QString schd;
    QString schk;
    Money sumop;
    QString kodxr;
    QString imxr;
    QString kodmol;
    QString immol;
    QString sch;
    std::int64_t counter = 0;
    std::int64_t id = 0;
    QString koran;
    QString koran2;
    QString koran3;
    Quantity kolm_o1;
    Money summ_o1;
    Quantity kolm_on_d;
    Money summ_on_d;
    Quantity kolm_on_k;
    Money summ_on_k;
    Quantity kolm_d;
    Money summ_d;
    Quantity kolm_k;
    Money summ_k;
    Quantity kolm_ok_d;
    Money summ_ok_d;
    Quantity kolm_ok_k;
    Money summ_ok_k;
};

// Hands every line of the selection to `each`, kinds 4, 1, 2, 3, numbered from 1. False when
// a statement failed (the database's handler has been told).
bool readInventoryLines(db::Database& db, int kodOrg, const InventorySelection& s,
                        const std::function<void(const InventoryLine&)>& each);

// One row of the statement.
struct InventoryRow {
    int c_tab = 0;
    int gr = 1;
    int gr2 = 1;
    int gr3 = 1;
    std::int64_t id = 0;
    QString kodmat;
    QString edizm;
    QString immat;
    QString groupmat;
    QDate datdok;
    QString koddok;
    QString numdok;
    QString soder;
    QString vidb;
    QString schd;
    QString schk;
    QString kodxr;
    QString imxr;
    QString kodmol;
    QString immol;
    QString imxr_str;
    QString immol_str;
    QString sch;
    QString koran;
    QString koran2;
    QString koran3;
    Quantity kolm_o1;
    Money summ_o1;
    Price cena_o1;
    Quantity kolm_on;
    Money summ_on;
    Price cena_on;
    Quantity kolm_d;
    Money summ_d;
    Price cena_d;
    Quantity kolm_k;
    Money summ_k;
    Price cena_k;
    Quantity kolm_ok;
    Money summ_ok;
    Price cena_ok;
    bool fl_sel = false;
    // The chessboard: per pair of the column list its closing quantity and amount, and the
    // item's over all pairs; formatline 0 an item, 2 the total.
    std::vector<Quantity> chess_k;
    std::vector<Money> chess_s;
    Quantity total_k;
    Money total_s;
    int formatline = 0;

    bool isTotal() const { return gr == 3 || gr3 == 3; }
};

// A row of the chessboard's column list: a place and person pair, or the last "Total".
struct ChessColumn {
    QString stem;  // "F_001"…, "Total"
    QString kodxr;
    QString imxr;  // "Итого" on the last row
    QString kodmol;
    QString immol;
};

struct InventoryStatement {
    int view = 0;
    std::vector<InventoryRow> rows;              // numbered, in the view's order
    std::vector<ChessColumn> arr_for_shahmatka;  // the chessboard's
};

// The statement of the selection's lines. Nothing for a chessboard without a pair, or when a
// statement failed.
std::optional<InventoryStatement> computeInventoryStatement(db::Database& db, int kodOrg,
                                                            const InventorySelection& s,
                                                            const InventoryFilters& f,
                                                            const InventorySettings& settings);

// The computation's last stage: the statement of the lines `source` hands to the function
// it is given, summed as they come.
using LineSource = std::function<void(const std::function<void(const InventoryLine&)>&)>;
std::optional<InventoryStatement> inventoryStatement(const LineSource& source, int view,
                                                     const InventoryFilters& f,
                                                     const InventorySettings& settings);

}  // namespace vorn::materials::inventories
