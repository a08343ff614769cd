#pragma once

// The operation log of documents dated before the working year, and of documents that no
// longer exist, taken away with the head rows left without a copy.

namespace vorn::db {
class Database;
}

namespace vorn::admin {

// In one transaction; false, with nothing deleted, when a statement fails.
bool deleteLogsBeforeYear(db::Database& db, int year);

}  // namespace vorn::admin
