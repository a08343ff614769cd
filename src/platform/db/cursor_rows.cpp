/*
 * Makes a cursor from a layout and inserts the given rows one by one, stopping at the first
 * failure.
 */
#include "platform/db/cursor_rows.h"

#include "platform/db/sql_condition.h"

namespace vorn::db {

bool fillCursor(Database& db, const QString& name, const TableDef& layout,
                const std::vector<Args>& rows) {
    if (!db.createCursor(name, layout)) {
        return false;
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(Database::quoteName(name), placeholders(qsizetype(layout.columns.size())));
    for (const Args& row : rows) {
        // A row whose value count differs from the layout's is refused; rows before it stay.
        if (!db.exec(insert, row)) {
            return false;
        }
    }
    return true;
}

}  // namespace vorn::db
