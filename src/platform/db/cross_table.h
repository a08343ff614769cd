#pragma once

// The cross-tabulation of a cursor: the values of one column summed for each pair of a row
// key and a column key, laid out as a table with one row per row key and one column per
// column key, both ascending. A pair that has no line stays null, so that a caller can tell
// "nothing" from a sum of zero.

#include "platform/db/database.h"

#include <optional>
#include <vector>

namespace vorn::db {

struct CrossTable {
    std::vector<Value> rowKeys;
    std::vector<Value> columnKeys;
    std::vector<std::vector<Value>> cells;  // [row][column]
};

// `where` is a condition of the caller's own text over the cursor's columns with its values
// bound in `args` (empty for every line). The values are summed as amounts, exactly.
std::optional<CrossTable> crossTab(Database& db, const QString& cursor, const QString& rowColumn,
                                   const QString& columnColumn, const QString& valueColumn,
                                   const QString& where = {}, const Args& args = {});

// The same over rows already summed: each row holds a row key, a column key and a value.
CrossTable crossTab(const Rows& triples);

}  // namespace vorn::db
