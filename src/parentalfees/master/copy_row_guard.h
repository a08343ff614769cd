#pragma once

// CopyRowGuard: the copy of a row that an editor inserts the moment it opens in copy mode, so
// that the user completes it there. Unless the editor keeps it (a save), the copy is deleted
// when the guard goes: by the editor's cancel, or by the window closed through its frame.

#include "platform/db/database.h"

#include <cstdint>
#include <optional>

namespace vorn::parentalfees {

class CopyRowGuard {
public:
    // The table and its key column, both written by the program.
    CopyRowGuard(db::Database& db, QString table, QString keyColumn = QStringLiteral("ID"));
    ~CopyRowGuard();
    CopyRowGuard(const CopyRowGuard&) = delete;
    CopyRowGuard& operator=(const CopyRowGuard&) = delete;

    // Inserts the copy and reads its key back; nothing when either step failed (then no row
    // is left behind).
    std::optional<std::int64_t> insert(const std::vector<std::pair<QString, db::Value>>& values);
    // The copy was saved: it stays.
    void keep() { key_.reset(); }
    // The copy is deleted now (cancel).
    void drop();
    bool holds() const { return key_.has_value(); }

private:
    db::Database& db_;
    QString table_;
    QString keyColumn_;
    std::optional<std::int64_t> key_;
};

}  // namespace vorn::parentalfees
