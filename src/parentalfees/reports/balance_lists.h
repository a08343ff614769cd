#pragma once

// The lists of the chooser over many children: those with personal accounts, the closing
// balances of a group and of every group of the consolidation, and the month's accruals of a
// group for the web site.

#include "parentalfees/reports/report_print.h"

#include <optional>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees::reports {

// The children with a personal account of the organisations of the consolidation choice.
OrderPrint personalAccountsPrint(db::Database& db, shell::cls_Org& oorg, const PrintValues& v);
// The closing balance of each child of the group (positive for a debt).
OrderPrint groupBalancesPrint(db::Database& db, shell::cls_Org& oorg, const PrintValues& v);
// The same for every group of the consolidation's organisations; nothing without a group.
std::optional<OrderPrint> allGroupsBalancesPrint(db::Database& db, const PrintValues& v);
// The month's accrual of each child of the group as 27 text columns; zeros always print.
OrderPrint siteExportPrint(db::Database& db, const PrintValues& v);

}  // namespace vorn::parentalfees::reports
