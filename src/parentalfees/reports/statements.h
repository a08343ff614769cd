#pragma once

// The statements of one group for the chosen month: the debts and accruals, the roster of the
// whole period and the payments accepted, each one table filled into its template.

#include "parentalfees/reports/report_print.h"

namespace vorn::parentalfees::reports {

// The statement of debts and accruals: per child the balance carried in net of the month's
// payments (debit or credit), the month's accrual and what is to pay; owing rows take
// format line 1.
OrderPrint debtStatementPrint(db::Database& db, const PrintValues& v);
// The children in the group for the whole period with their payment coefficients.
OrderPrint rosterPrint(db::Database& db, const PrintValues& v);
// The payment lines of the group's batch of the month with their notes.
OrderPrint paymentsAcceptedPrint(db::Database& db, const PrintValues& v);

}  // namespace vorn::parentalfees::reports
