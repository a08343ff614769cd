#pragma once

// Step 11, its end: the union grouped under the budget kinds' report and order codes
// (tmp_cursor_gl2), turned into the exchange table's column form with the order code of the
// rule set (tmp_cursor_gl3), re-marked, and given the names of the target articles
// (tmp_cursor_gl4, which step 12 writes).

#include "reporting/run_values.h"

#include <QDate>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kGrouped = "tmp_cursor_gl2";
inline constexpr const char* kColumnForm = "tmp_cursor_gl3";

// What the column form takes besides the run values.
struct AssemblyValues {
    bool autonomous = false;
    bool planType = true;
    QDate changeDate;  // 1 January when none is set in the working year
};

// Makes tmp_cursor_gl4 from tmp_cursor_gl1; the cursors between are dropped.
bool buildAssembly(shell::Session& session, const RunValues& values, const AssemblyValues& a);

}  // namespace vorn::reporting
