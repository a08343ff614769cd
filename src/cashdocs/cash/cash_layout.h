#pragma once

// report_viddok_pko, report_viddok_pko2, report_viddok_rko and report_viddok_rko2: the cash
// orders drawn as the unified forms 0310001 and 0310002 over the print's rows and named values.

#include "cashdocs/cash/cash_order.h"
#include "cashdocs/cash/cash_print.h"
#include "platform/report/form_layout.h"

namespace vorn::cashdocs {

// The single layout for one operation or none, the one of a line per operation for several;
// the page grows downwards when the operations do not fit the sheet.
report::form::Layout cashOrderLayout(CashKind kind, const LayoutPrint& print);
// The named values of the print, and each operation's line under its place in the table
// ("schd1", "schk1", "stat1", "kod1", "sumop1", counted from one).
report::form::Values cashOrderValues(const LayoutPrint& print);

}  // namespace vorn::cashdocs
