#pragma once

// The first stage of the fixed-asset statement: the filters of the statement's window, taken
// as values, turned into the conditions its movement query runs and its drill-down and print
// forms run again (save_where1 to save_where5), every date, code and list bound.

#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class cls_Error;
}

namespace vorn::materials::fixedassets {

// A lookup's choice (a material group, an additional analytic, the type of means) as a
// condition on the column the statement names: none for all codes, the marked codes or all but
// them, or one code. An empty function is no condition.
using ColumnCondition = std::function<db::SqlCondition(const QString& column)>;

// What the window holds when "применить" is clicked.
struct StatementFilters {
    int view = 3;  // cboVarView: 1 simple, 2 by documents, 3 by places, 4 on balance value
                   // (quarterly), 5 free form, 6 by persons
    std::array<bool, 3> noKoran{};  // chkNo_koran1 to 3: those analytics' columns left blank
    QDate from;
    QDate to;
    QStringList kinds;                     // cls_vidb1's budget kinds
    ColumnCondition group;                 // cls_text_koran_grmat1, on mdop.groupmat
    QString account;                       // cls_text_sch1: "SSS GG KKK", or empty
    QString item;                          // cls_txt_spr_sprmat1
    QString place;                         // cls_text_xr1
    QString person;                        // cls_text_mol1
    std::array<ColumnCondition, 3> koran;  // cls_text_koran1 to 3
    ColumnCondition means;                 // cls_text_koran_means, on the key of the type of means
    bool noInternalMoves = false;          // chkNo_vnper
    bool filterOnKoran = false;            // fl_filter_on_koran: the analytics band is in use
    bool allMat = true;                    // chkAllMat: every item row, or only those with figures
};

// The conditions an account gives: on the line's item in the directory (materspr "m"), on the
// operation's accounts (operab "o") and on the stored balance's account (ostatmat "dv").
struct AccountTerms {
    db::SqlCondition item;
    db::SqlCondition postings;
    db::SqlCondition balances;
    bool analytic = false;  // an account of its own (neither synthetic nor a group)
};

// The cases of the chosen account, in their order: none, synthetic (group "00"), group (its
// second digit "0"), an account of its own. View 4 has cases of its own. `itemAccount` is
// get_sch_materspr of the account and `amortAccount` get_sch_os_amort of it.
AccountTerms accountTerms(int view, const QString& account, const QString& itemAccount,
                          const QString& amortAccount);

// One computation's selection: what the movement query reads and the conditions kept.
struct StatementSelection {
    int save_kodvar = 0;
    std::array<bool, 3> fl_no_koran{};
    bool filterOnKoran = false;
    QDate from;
    QDate to;
    QDate balanceDate;  // views 1, 3, 6; view 4 starts on 1 January
    std::vector<int> organisations;
    QStringList kinds;
    QString account;       // as chosen, trimmed
    QString itemAccount;   // get_sch_materspr of the account
    QString amortAccount;  // get_sch_os_amort of the account
    // The operation filters with the budget kinds and organisations, and the balance filters
    // likewise, without a date: over d, o, dv, m, mdop, and over ostatmat "dv", m, mdop.
    db::SqlCondition operations;
    db::SqlCondition balances;
    // Views 1, 3, 6: 1 the lines from the balance date to the day before the period (for a
    // period that starts before the balance date, the lines from its start to the day before
    // the balance date, taken away: where1Sign -1), 2 the period's, 3 those from the balance
    // date to the period's end (where3Sign as where1Sign), 4 the stored balances. View 4: the
    // four quarters' and, in 5, the balances of 1 January.
    db::SqlCondition save_where1;
    db::SqlCondition save_where2;
    db::SqlCondition save_where3;
    db::SqlCondition save_where4;
    db::SqlCondition save_where5;
    int where1Sign = 0;
    int where3Sign = 0;
};

// The term that leaves the internal moves out, by the view and the place and person chosen.
bool leavesOutInternalMoves(int view, bool place, bool person, bool noInternalMoves);

// What the selection takes from the session besides the filters.
struct SelectionScope {
    int kodOrg = 0;                  // m_kodorg: view 4's organisation
    int year = 0;                    // m_year
    QDate balanceDate;               // date_ostat_mat of the current organisation and year
    std::vector<int> organisations;  // the consolidation's, views 1, 3, 6
};

// The selection of a view that is built (1, 3, 4, 6) with lists that are not empty. The
// balance date moves to an account's own earliest balance date of the year in views 1, 3, 6;
// nothing when that read failed.
std::optional<StatementSelection> buildSelection(db::Database& db, const shell::cls_Error& rules,
                                                 const StatementFilters& filters,
                                                 const SelectionScope& scope);

}  // namespace vorn::materials::fixedassets
