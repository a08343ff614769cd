#pragma once

// The memorial order No 15 of the parental fee: the settlement of each child in a group at the
// start and at the end of a period (what was owed or paid ahead), the period's accruals,
// payments and days, summed per group or listed per child of one group.

#include "platform/db/fixed.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees::reports {

// A settlement split into what is owed (debit) and what was paid ahead (credit).
struct Settlement {
    Money debit;
    Money credit;
    // The net value V: above zero paid ahead, below zero owed.
    static Settlement of(Money v) {
        return v > Money() ? Settlement{Money(), v} : Settlement{-v, Money()};
    }
    Money net() const { return debit - credit; }
};

// A child's balance in a group over a period.
struct PairBalance {
    long long group = 0;
    long long child = 0;
    QString lastEnd;  // the end of the child's latest registration by the period end
    Settlement opening;
    Settlement closing;
    Money accrued;
    Money paid;
    double days = 0;
};

// The balances of every pair of group and child registered by the period end (of one group
// when it is given): the opening balance row, the payments, the accruals and the transfers
// before the opening boundary and up to the closing one, and the movements of the period.
std::vector<PairBalance> memorialBalances(db::Database& db, const QDate& start, const QDate& end,
                                          std::optional<long long> group = std::nullopt);

// The tariff of the group in force at the date, as the orders print it: its amount rounded
// to roubles, then " (Часовая) ", " (Месячная)" or " (Дневная) " by its kind; empty without one.
QString tariffText(db::Database& db, long long group, const QDate& date);

// A row of an order: its cells in the order of the columns (texts, whole numbers, amounts,
// days) and the format line (1 for a row whose closing balance is owed, 0 the plain row).
struct OrderRow {
    std::vector<db::Value> cells;
    int formatLine = 0;
};
// The kinds of the columns of each order, for the table the engine reads: C text, I whole
// number, M amount, Q days.
inline constexpr const char* kGroupsColumns = "CCCIMMMMMMMM";
inline constexpr const char* kChildrenColumns = "CMMMMMMMM";
inline constexpr const char* kGroupsDaysColumns = "CCCIMMQMMMM";
inline constexpr const char* kChildrenDaysColumns = "CMMQMMMM";

// The groups of the organisation (report 1): name, schedule, tariff, children, opening debit,
// credit and net, accrued, paid, closing debit, credit and net.
std::vector<OrderRow> ordersByGroups(db::Database& db, int kodorg, const QDate& start,
                                     const QDate& end);
// The children of one group (reports 2 and 4): name, opening debit, credit (and days), then
// the net columns (report 2 only), accrued, paid, closing debit and credit.
std::vector<OrderRow> ordersByChildren(db::Database& db, long long group, const QDate& start,
                                       const QDate& end, bool withDays);
// The groups with days (report 3), from the balance service's totals per group: name,
// schedule, tariff, children, opening debit and credit, days, accrued, paid, closing debit
// and credit. The service's cursors are closed when they are read.
std::vector<OrderRow> ordersByGroupsWithDays(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                             const QDate& start, const QDate& end);

}  // namespace vorn::parentalfees::reports
