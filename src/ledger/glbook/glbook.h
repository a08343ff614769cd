#pragma once

// The journal–general ledger of a period: for every account, budget kind, budget code, extra
// code and journal, the balance at the start of the reporting year and of the period, the
// turnovers of the period and from the start of the year, and the closing balance, with
// subtotals, account totals and one grand total. A computation returning rows; the window
// shows them in its grid and the print fills its workbooks from them.

#include "ledger/period_balance.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::shell {
class ParameterReader;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::ledger {

// One line of the ledger, in the cursor's column order.
struct GlbookRow {
    QString sch1;
    Money ost1d;
    Money ost1k;
    Money ostnd;
    Money ostnk;
    Money obord;
    Money obork;
    Money obngd;
    Money obngk;
    Money ostkd;
    Money ostkk;
    QString zur;
    int formatline = 0;  // 0 detail, 1 subtotal, 2 account total, 3 grand total
    int c_tab = 0;
    int gr = 0;  // 1 account total, 2 subtotal, 3 detail, 4 grand total
    QString gr1;
    QString gr2;
    QString sch;
    QString stat;
    QString vidb;
    QString razdel;
    QString statadm;
    QString cstat;
    QString vrash;
    QString kodandop;
};

// The levels and their print formats.
enum GlbookLevel { kAccountTotal = 1, kSubtotal = 2, kDetail = 3, kGrandTotal = 4 };

struct GlbookChoice {
    QDate from;
    QDate to;
    std::vector<int> organisations;
    QStringList kinds;  // the budget kinds
    QStringList koran;  // the correspondent analytics; empty: all of them
    bool withPlan = false;
    bool onlyPlan = false;  // read only with the plan on
    bool subtotals = true;
    int variant = 1;  // 1 to 3
};

// What a computation leaves for the drill-down beside its lines.
struct GlbookResult {
    std::vector<GlbookRow> rows;
    // Before the period, the period, and from the opening date through the period's end;
    // over documents "d" and operab "o", every value bound.
    db::SqlCondition save_where1;
    db::SqlCondition save_where2;
    db::SqlCondition save_where3;
    bool alias = false;     // the lines hold the budget kinds' aliases
    bool newLayout = true;  // the working year is 2016 or later
    int variant = 1;
    int year = 0;
};

class GlbookComputation {
public:
    GlbookComputation(db::Database& db, ui::Ui& ui, shell::ParameterReader& parameters, int year,
                      int cstatSize);

    // Nothing, after its message, when a list of the choice is empty, the balance month is
    // wrong or a statement failed.
    std::optional<GlbookResult> run(const GlbookChoice& choice);

    // The statements of a run over its postings of the period and its stored balances, as
    // they are bound; the tests read their plans.
    std::vector<std::pair<QString, db::SqlCondition>> statements(const GlbookChoice& choice,
                                                                 const QDate& balanceDate) const;

private:
    db::Database& db_;
    ui::Ui& ui_;
    shell::ParameterReader& parameters_;
    int year_;
    int cstatSize_;
};

// The drill-down behind one figure of a line: the statement of the operations that the
// drill-down window's column set "1" lists, or nothing where the line or the column has no
// documents behind it. `position` is the grid column (1 the flag column, 2 "Счет", 3 and 4
// the balance at the start of the year ... 13 the journal); `enumerate` is the table of the
// enumerations that names the type of means.
std::optional<db::SqlCondition> glbookDrillDown(const GlbookResult& result, const GlbookRow& line,
                                                int position, const QString& enumerate);

// The lines a computation of the switches' "totals only" keeps: account totals and the grand
// total.
inline bool totalsOnly(const GlbookRow& r) {
    return r.gr == kAccountTotal || r.gr == kGrandTotal;
}

}  // namespace vorn::ledger
