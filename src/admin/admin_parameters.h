#pragma once

// The two archive folders of the administration window, kept in the table admin under their
// exact keys (not the prefix match of the parameter store): the row whose key, blanks
// removed on both sides, equals the name.

#include <QString>

#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::admin {

inline const QString kPathForSaveDb = QStringLiteral("path_for_save_db");
inline const QString kPathForReadDb = QStringLiteral("path_for_read_db");
inline const QString kClearFolderDocs = QStringLiteral("clear_folder_docs");

// The first such row's value; nothing when there is no row.
std::optional<QString> exactParameter(db::Database& db, const QString& key);
// Sets every such row, or adds one when there is none.
bool setExactParameter(db::Database& db, const QString& key, const QString& value);

// The folder of a path: its text up to and including the last separator.
QString folderOf(const QString& path);

}  // namespace vorn::admin
