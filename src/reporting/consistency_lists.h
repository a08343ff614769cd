#pragma once

// Step 5: the lists of postings the user must see before the reporting program gets the data.
// None changes the entry set or stops the run; each that has rows is announced by its message
// and shown in a read-only grid.

#include "platform/db/value.h"
#include "reporting/source_sets.h"

#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

struct ConsistencyList {
    int number = 0;  // 1 to 9
    QString message;
    db::Rows rows;
};

// The message of list 1 to 9.
QString listMessage(int number);

// The lists that have rows, in their order. `failed` is set when a statement failed (the
// handler has been told); the lists read before it are returned.
std::vector<ConsistencyList> consistencyLists(shell::Session& session, const RunValues& values,
                                              const SourceSets& sets, bool* failed = nullptr);

}  // namespace vorn::reporting
