#pragma once

#include "platform/db/database.h"

#include <QString>

#include <optional>
#include <source_location>

namespace vorn::shell {

// Table and column names that callers hand to the services are taken only when the schema
// catalog knows them (the database's own catalog, else the system's), and come back quoted
// for the statement. A name that is not known is reported to the database's error handler
// and gives nothing, so no statement runs with it.
std::optional<QString> checkedTable(db::Database& db, QStringView table,
                                    std::source_location where = std::source_location::current());
std::optional<QString> checkedColumn(db::Database& db, QStringView table, QStringView column,
                                     std::source_location where = std::source_location::current());
// The table's layout in the catalog, or nothing.
const db::TableDef* catalogTable(const db::Database& db, QStringView table);

}  // namespace vorn::shell
