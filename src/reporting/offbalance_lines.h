#pragma once

// Step 11, its first lines: the off-balance items of table_mater_zabal as balances before the
// working year, receipts and issues from 1 January to the end of the report month
// (tmp_cursor_zab_pre), and their totals with the year of receipt of account 019, the mark of
// accounts 005 and 022 and the mark of a changed type (tmp_cursor_zab); the postings on the
// off-balance accounts 17 and 18 of the run's months and their totals (tmp_cursor_zab1718);
// the transfer codes of operations that the year's classifier knows (tmp_cursor_dop).

#include "reporting/run_values.h"
#include "reporting/source_sets.h"

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kOffBalanceItems = "tmp_cursor_zab_pre";
inline constexpr const char* kOffBalanceTotals = "tmp_cursor_zab";
inline constexpr const char* kPostings1718 = "tmp_cursor_zab_pre2";
inline constexpr const char* kTotals1718 = "tmp_cursor_zab1718";
inline constexpr const char* kTransferCodes = "tmp_cursor_dop";

// Makes tmp_cursor_zab anew (the items' cursor is dropped once the totals are made). False
// when a statement failed (the handler has been told).
bool buildOffBalanceTotals(shell::Session& session, const RunValues& values);

// Makes tmp_cursor_zab1718 anew from the source sets (the postings' cursor is dropped once
// the totals are made).
bool buildPostings1718(shell::Session& session, const RunValues& values, const SourceSets& sets);

// The length of a transfer code in a working year: 37, or 50 from 2021; the earlier
// editions have their own in every year.
int transferCodeLength(int year, ExchangeVariant variant = ExchangeVariant::Current);
// Makes tmp_cursor_dop anew.
bool buildTransferCodes(shell::Session& session, const RunValues& values);

}  // namespace vorn::reporting
