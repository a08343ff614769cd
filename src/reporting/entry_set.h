#pragma once

// Step 4: the entry set tmp_cursor_gl0, one row per posting of the report period and one per
// side of each opening balance, with the classification, extra codes, analytics and flags of
// each side. Every row carries its own running number, so that no two are equal.

#include "reporting/source_sets.h"

#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kEntrySet = "tmp_cursor_gl0";

// The 39 columns of the entry set, in their order.
const QStringList& entryColumns();

// Makes tmp_cursor_gl0 anew. False when a statement failed (the handler has been told).
bool buildEntrySet(shell::Session& session, const RunValues& values, const SourceSets& sets);

// The functions of the run's queries over the service objects: the transfer test and the test
// of a transfer's expense kind. Registered once per connection.
void registerRunFunctions(shell::Session& session);

}  // namespace vorn::reporting
