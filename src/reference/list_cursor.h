#pragma once

// The rows a reference window lists: a cursor filled from a query, with the current row
// kept beside it (our cursors are tables, which have no row pointer of their own). The
// widget reads the cursor through a lazy model; the window's class moves the current row.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::reference {

class ListCursor {
public:
    // `keyColumn` names the rows; the cursor takes its name from `name` once.
    ListCursor(db::Database& db, QString name, QString keyColumn);
    ~ListCursor();
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;

    const QString& name() const { return name_; }
    // Fills the cursor from a query (its rows in the query's order) and puts the current
    // row on the row with `key`, else on the first row (none when `key` is given and
    // `firstWhenMissing` is false, or the cursor is empty).
    bool fill(QStringView selectSql, const db::Args& args, std::optional<std::int64_t> key = {},
              bool firstWhenMissing = true);
    // The cursor is let go before it is filled again (a grid reading it must let go first).
    std::function<void()> refilling;
    std::function<void()> refilled;

    int count() const { return count_; }
    // The current row, 0 first; -1 when there is none.
    int current() const { return current_; }
    void setCurrent(int row);
    // The current row's key; nothing when there is no current row.
    std::optional<std::int64_t> currentKey();
    // A column of the current row; null when there is none.
    db::Value value(const QString& column);
    // The row of a key; -1 when the cursor has none.
    int rowOf(std::int64_t key);
    // The row after the current one, or before it after the last (the neighbour that
    // stands in a deleted row's place).
    std::optional<std::int64_t> neighbourKey();

private:
    std::optional<db::Value> at(int row, const QString& column);

    db::Database& db_;
    QString name_;
    QString key_;
    int count_ = 0;
    int current_ = -1;
};

}  // namespace vorn::reference
