#pragma once

// The statements of one group for the chosen month: the debts and accruals, the roster of the
// whole period and the payments accepted, each one table filled into its template.

#include "parentalfees/reports/report_print.h"

#include <optional>

namespace vorn::parentalfees::reports {

// The statement of debts and accruals: per child the balance carried in net of the month's
// payments (debit or credit), the month's accrual and what is to pay; owing rows take
// format line 1.
OrderPrint debtStatementPrint(db::Database& db, const PrintValues& v);
// The children in the group for the whole period with their payment coefficients.
OrderPrint rosterPrint(db::Database& db, const PrintValues& v);
// The blank attendance timesheet of the month: the template by the day of the period end (28
// to 31), the days off and holidays of the group's schedule shaded, the working days counted.
// Nothing when the period end's day is not 28 to 31.
std::optional<OrderPrint> timesheetPrint(db::Database& db, shell::cls_Org& oorg,
                                         const PrintValues& v);
// The payment lines of the group's batch of the month with their notes.
OrderPrint paymentsAcceptedPrint(db::Database& db, const PrintValues& v);

// The turnover of one child in the group by month: the movements before the period start in
// an opening row "Остаток на начало периода", then each month with a movement, with the
// running balance (positive for a debt).
OrderPrint childTurnoverPrint(db::Database& db, const PrintValues& v);

}  // namespace vorn::parentalfees::reports
