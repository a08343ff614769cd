#pragma once

// The payment vouchers of the report chooser: the standard bank voucher and the town one, for
// every child of a group who owes or for one child. The debt of a child is one rule that the
// simplified receipts share.

#include "parentalfees/reports/report_print.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn::shell {
class cls_Date;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::parentalfees::reports {

// The debt of the child in the group up to the end date: the opening balance, the accruals
// and payments of the group dated by the end, and the transfers out of the group less those
// into it by the end. The start of the period plays no part.
Money childDebt(db::Database& db, long long child, long long group, const QDate& end);

struct VoucherChild {
    long long child = 0;
    Money amount;
    QString name;  // the full name
};

// Every child ever registered in the group, its debt above zero, by child key.
std::vector<VoucherChild> debtorsOfGroup(db::Database& db, long long group, const QDate& end);
// The children registered in the group on the end date, the end balance of the balance
// service plus the prepayment above zero, by full name.
std::vector<VoucherChild> townDebtorsOfGroup(db::Database& db, shell::cls_Org& oorg,
                                             long long group, const QDate& start,
                                             const QDate& end, Money prepayment);

// The voucher reports (14 to 20): false when a message stopped them; the saved workbook's
// path goes to `saved`.
bool printVouchers(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg,
                   const shell::cls_Date& odate, const FeeReport& report, const PrintValues& v,
                   const OutputPlace& place, QString* saved = nullptr);

}  // namespace vorn::parentalfees::reports
