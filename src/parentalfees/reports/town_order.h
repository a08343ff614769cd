#pragma once

// The town memorial order: every child of every group of the organisation as a personal
// account line (opening balance with its side, days and accrual, payment date and sum,
// closing balance), under a heading per group, with group totals and a grand total. And the
// quarterly compensation: each child's payments in the three months of a quarter.

#include "parentalfees/reports/memorial_order.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::shell {
class cls_Org;
}  // namespace vorn::shell

namespace vorn::parentalfees::reports {

// The row kinds of the town order (its format lines).
enum TownRow { kChildLine = 0, kGroupHeading, kGroupTotal, kGroupCount, kGrandTotal, kGrandCount };

// The seventeen columns: sch, fio, kof, lgot, c1, N4, c2, c3, c4, c5, N5, c6, c7, N7, c8, N8,
// and the format line.
inline constexpr const char* kTownColumns = "CCKCCMCCCCMCCMCM";
QStringList townColumnNames();

// The benefit as the order prints it: "100 %" for a full fee, "0 %" for a free child, else
// the share remitted, (1 - k) x 100 whole, half away from zero.
QString benefitText(double kof);

// The heading of a group: "Группа …, График: …, Норма: …, Дни/часы - … /, Валюта - RUB".
QString townGroupHeading(db::Database& db, shell::cls_Org& oorg, long long group,
                         const QDate& start);

std::vector<OrderRow> townOrderRows(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                    const QDate& start, const QDate& end);

// The quarter that holds the month of `date`, in the year of `date`.
struct Quarter {
    QDate first;
    QDate last;
    int firstMonth = 1;
};
Quarter quarterOf(const QDate& date);

// FIO, sum1, sum2, sum3, sum_it per group and child, ordered by the child's name.
inline constexpr const char* kCompensationColumns = "CMMMM";
std::vector<OrderRow> compensationRows(db::Database& db, int kodorg, const Quarter& q);

}  // namespace vorn::parentalfees::reports
