#pragma once

// A cursor written from rows the program made: a print's own table.

#include "platform/db/catalog.h"
#include "platform/db/database.h"

#include <vector>

namespace vorn::db {

// The cursor of the layout with these rows, each its values in the layout's order; false when
// it could not be made or a row not written (the handler has been told).
bool fillCursor(Database& db, const QString& name, const TableDef& layout,
                const std::vector<Args>& rows);

}  // namespace vorn::db
