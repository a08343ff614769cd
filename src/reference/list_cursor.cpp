/*
 * Runs a query into a named database cursor and keeps a row count and a zero-based current
 * position beside it. Each fill replaces both; later reads turn the position into a query in rowid
 * order, so no row values are held here. The database must outlive the object, which drops its
 * cursor when destroyed.
 */
#include "reference/list_cursor.h"

namespace vorn::reference {

ListCursor::ListCursor(db::Database& db, QString name, QString keyColumn)
    : db_(db), name_(std::move(name)), key_(std::move(keyColumn)) {}

ListCursor::~ListCursor() {
    db_.dropCursor(name_);
}

bool ListCursor::fill(QStringView selectSql, const db::Args& args, std::optional<std::int64_t> key,
                      bool firstWhenMissing) {
    if (refilling) {
        refilling();
    }
    // A failed query leaves a count of 0 and no current row, and refilled still runs, so its
    // listener shows the list as empty.
    const bool ok = db_.createCursor(name_, selectSql, args);
    auto n = ok ? db_.scalar(
                      QStringLiteral("SELECT count(*) FROM %1").arg(db::Database::quoteName(name_)))
                : std::nullopt;
    count_ = n ? int(n->integer()) : 0;
    current_ = -1;
    if (key) {
        current_ = rowOf(*key);
    }
    // With three rows and a missing key, the current row becomes 0, or stays -1 when
    // firstWhenMissing is false.
    if (current_ < 0 && count_ > 0 && (!key || firstWhenMissing)) {
        current_ = 0;
    }
    if (refilled) {
        refilled();
    }
    return ok;
}

void ListCursor::setCurrent(int row) {
    current_ = row >= 0 && row < count_ ? row : -1;
}

std::optional<db::Value> ListCursor::at(int row, const QString& column) {
    if (row < 0 || row >= count_) {
        return std::nullopt;
    }
    return db_.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?")
                          .arg(db::Database::quoteName(column), db::Database::quoteName(name_)),
                      {row});
}

std::optional<std::int64_t> ListCursor::currentKey() {
    auto v = at(current_, key_);
    if (!v) {
        return std::nullopt;
    }
    return v->integer();
}

db::Value ListCursor::value(const QString& column) {
    return at(current_, column).value_or(db::Value());
}

int ListCursor::rowOf(std::int64_t key) {
    const QString cursor = db::Database::quoteName(name_);
    const QString column = db::Database::quoteName(key_);
    // Counts the rows with a smaller rowid, which matches the OFFSET used by at() even where
    // rowids have gaps: a key at rowid 9 among 2, 5, 9 is row 2. A repeated key gives its first
    // row.
    auto n = db_.scalar(QStringLiteral("SELECT (SELECT count(*) FROM %1 b WHERE b.rowid < a.rowid) "
                                       "FROM %1 a WHERE a.%2 = ? ORDER BY a.rowid LIMIT 1")
                            .arg(cursor, column),
                        {key});
    return n ? int(n->integer()) : -1;
}

std::optional<std::int64_t> ListCursor::neighbourKey() {
    auto next = at(current_ + 1, key_);
    if (!next) {
        next = at(current_ - 1, key_);
    }
    if (!next) {
        return std::nullopt;
    }
    return next->integer();
}

}  // namespace vorn::reference
