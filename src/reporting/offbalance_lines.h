#pragma once

// Step 11, its first lines: the off-balance items of table_mater_zabal as balances before the
// working year, receipts and issues from 1 January to the end of the report month
// (tmp_cursor_zab_pre), and their totals with the year of receipt of account 019, the mark of
// accounts 005 and 022 and the mark of a changed type (tmp_cursor_zab).

#include "reporting/run_values.h"

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kOffBalanceItems = "tmp_cursor_zab_pre";
inline constexpr const char* kOffBalanceTotals = "tmp_cursor_zab";

// Makes tmp_cursor_zab anew (the items' cursor is dropped once the totals are made). False
// when a statement failed (the handler has been told).
bool buildOffBalanceTotals(shell::Session& session, const RunValues& values);

}  // namespace vorn::reporting
