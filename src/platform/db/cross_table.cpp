/*
 * Turns triples of row key, column key and value into a full grid: the distinct keys of each side
 * are sorted, then a binary search finds each value's cell. The query form first groups and sums a
 * cursor in SQL, then hands its rows to the other form.
 */
#include "platform/db/cross_table.h"

#include <algorithm>

namespace vorn::db {

namespace {

// Numbers before texts, numbers by value, texts by their characters: a year column read back
// as text still sorts as the years do when every key is a number.
bool keyLess(const Value& a, const Value& b) {
    const bool an = a.isInteger() || a.isReal();
    const bool bn = b.isInteger() || b.isReal();
    if (an != bn) {
        return an;
    }
    if (an) {
        return a.real() < b.real();
    }
    return a.text() < b.text();
}

bool keyEqual(const Value& a, const Value& b) {
    return !keyLess(a, b) && !keyLess(b, a);
}

std::vector<Value> sortedKeys(const Rows& triples, int column) {
    std::vector<Value> keys;
    for (const auto& r : triples.data) {
        keys.push_back(r[std::size_t(column)]);
    }
    std::sort(keys.begin(), keys.end(), keyLess);
    // Keys that compare equal collapse into one, so an integer 5 and a real 5.0 share a row or
    // column.
    keys.erase(std::unique(keys.begin(), keys.end(), keyEqual), keys.end());
    return keys;
}

std::size_t indexOf(const std::vector<Value>& keys, const Value& key) {
    // The key must be in the list: an absent one gives the place it would take, possibly past the
    // end.
    return std::size_t(std::lower_bound(keys.begin(), keys.end(), key, keyLess) - keys.begin());
}

}  // namespace

CrossTable crossTab(const Rows& triples) {
    CrossTable t;
    t.rowKeys = sortedKeys(triples, 0);
    t.columnKeys = sortedKeys(triples, 1);
    t.cells.assign(t.rowKeys.size(), std::vector<Value>(t.columnKeys.size()));
    for (const auto& r : triples.data) {
        // A repeated pair overwrites and does not add: (1, 2, 10) then (1, 2, 5) leaves 5.
        t.cells[indexOf(t.rowKeys, r[0])][indexOf(t.columnKeys, r[1])] = r[2];
    }
    return t;
}

std::optional<CrossTable> crossTab(Database& db, const QString& cursor, const QString& rowColumn,
                                   const QString& columnColumn, const QString& valueColumn,
                                   const QString& where, const Args& args) {
    const QString r = Database::quoteName(rowColumn);
    const QString c = Database::quoteName(columnColumn);
    // One arg() call fills every place in a single pass, so a %1 inside `where` stays as written.
    const QString sql =
        QStringLiteral("SELECT %1, %2, vsum(%3) FROM %4 %5 GROUP BY %1, %2")
            .arg(r, c, Database::quoteName(valueColumn), Database::quoteName(cursor),
                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where);
    auto rows = db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    return crossTab(*rows);
}

}  // namespace vorn::db
