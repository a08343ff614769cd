#pragma once

// Step 6: tmp_cursor_gl10, the entries that go on to the exchange: the postings whose pair of
// accounts has a journal in the working year and every balance entry, with the names, tax
// numbers and codes of their analytic items, the settlement-account blanks, the default
// source codes, the closing marker, the personal-account flag and the transfer's expense
// kind. The entry set and tmp_cursor_an are dropped afterwards.

#include "reporting/run_values.h"

#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kAnalytics = "tmp_cursor_an";
inline constexpr const char* kJoined = "tmp_cursor_gl10";

// The 38 columns of tmp_cursor_gl10, in their order.
const QStringList& joinedColumns();

// tmp_cursor_an: the analytic items of the organisations of the run.
bool buildAnalytics(shell::Session& session, const RunValues& values);
// The whole step: tmp_cursor_an, the join, then the entry set and tmp_cursor_an dropped.
bool buildAnalyticsJoin(shell::Session& session, const RunValues& values);

}  // namespace vorn::reporting
