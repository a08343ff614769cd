#pragma once

// Step 11, the union tmp_cursor_gl1: the entries of postings and balances with their transfer
// codes, the plan entries that are reported, the transfer-code balances (twice when they carry
// an additional code), the off-balance totals and the totals of accounts 17 and 18, each row
// with its running number.

#include "reporting/run_values.h"

#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kExchangeUnion = "tmp_cursor_gl1";

// The 43 columns of tmp_cursor_gl1, in their order.
const QStringList& exchangeUnionColumns();

// Makes tmp_cursor_gl1 from tmp_cursor_gl10, tmp_cursor_gl11, tmp_cursor_gl12,
// tmp_cursor_dop, tmp_cursor_zab and tmp_cursor_zab1718, which are dropped once it is made.
bool buildExchangeUnion(shell::Session& session, const RunValues& values);

}  // namespace vorn::reporting
