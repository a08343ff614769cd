/*
 * Renames existing temporary tables out of the way on construction and puts them back on
 * destruction.
 */
#include "platform/db/cursors_aside.h"

#include "platform/db/database.h"

namespace vorn::db {

namespace {

bool rename(Database& db, const QString& from, const QString& to) {
    return db.exec(QStringLiteral("ALTER TABLE temp.%1 RENAME TO %2")
                       .arg(Database::quoteName(from), Database::quoteName(to)));
}

}  // namespace

CursorsAside::CursorsAside(Database& db, const QStringList& names) : db_(db) {
    for (const QString& name : names) {
        // A name without a cursor is not remembered, so the destructor leaves alone one made under
        // it later.
        if (!db_.cursorExists(name)) {
            continue;
        }
        const QString aside = db_.nextCursorName(name + QStringLiteral("_below_"));
        if (rename(db_, name, aside)) {
            kept_.emplace_back(name, aside);
        }
    }
}

CursorsAside::~CursorsAside() {
    for (const auto& [name, aside] : kept_) {
        // Dropped first, as the rename back fails while the name is taken.
        db_.dropCursor(name);
        rename(db_, aside, name);
    }
}

}  // namespace vorn::db
