/*
 * Finds the key of the row this connection last inserted: both names are checked against the
 * catalog, then the connection's last rowid leads to the key column's value.
 */
#include "shell/services/own_insert_key.h"

#include "shell/services/checked_names.h"

namespace vorn::shell {

std::optional<std::int64_t> ownInsertKey(db::Database& db, QStringView table, QStringView keyColumn,
                                         std::source_location where) {
    auto t = checkedTable(db, table, where);
    auto c = t ? checkedColumn(db, table, keyColumn, where) : std::nullopt;
    if (!c) {
        return std::nullopt;
    }
    auto rowid = db.lastInsertRowid(table);
    if (!rowid) {
        return std::nullopt;
    }
    // Names cannot be bound, so the checked ones are spliced in.
    auto v =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(*c, *t), {*rowid}, where);
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

}  // namespace vorn::shell
