#pragma once

#include "platform/db/database.h"

#include <cstdint>
#include <optional>
#include <source_location>

namespace vorn::shell {

// The key column's value in the row that this connection inserted last into `table`. It is
// read from that row itself, so rows that other workstations insert meanwhile, inside a
// transaction or not, are never taken for ours. Nothing when this connection has inserted
// no row there (or the row is gone), or when the catalog does not know the names.
std::optional<std::int64_t> ownInsertKey(
    db::Database& db, QStringView table, QStringView keyColumn,
    std::source_location where = std::source_location::current());

}  // namespace vorn::shell
