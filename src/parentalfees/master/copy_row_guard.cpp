#include "parentalfees/master/copy_row_guard.h"

#include "shell/services/own_insert_key.h"

namespace vorn::parentalfees {

CopyRowGuard::CopyRowGuard(db::Database& db, QString table, QString keyColumn)
    : db_(db), table_(std::move(table)), keyColumn_(std::move(keyColumn)) {}

CopyRowGuard::~CopyRowGuard() { drop(); }

std::optional<std::int64_t> CopyRowGuard::insert(
    const std::vector<std::pair<QString, db::Value>>& values) {
    drop();
    if (!db_.insert(table_, values)) {
        return std::nullopt;
    }
    key_ = shell::ownInsertKey(db_, table_, keyColumn_);
    return key_;
}

void CopyRowGuard::drop() {
    if (!key_) {
        return;
    }
    const std::int64_t key = *key_;
    key_.reset();
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                 .arg(db::Database::quoteName(table_), db::Database::quoteName(keyColumn_)),
             {key});
}

}  // namespace vorn::parentalfees
