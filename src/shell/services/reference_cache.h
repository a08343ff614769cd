#pragma once

// Cursor names of oadm and the reference-table cache: while the cache is on, the public
// names of the reference tables (m_gl_analb ...) name read-only cursors of this
// connection, so that the operation editor queries them without touching the tables.

#include "platform/db/database.h"

#include <QString>

namespace vorn::shell {

struct PublicVars;

class ReferenceCache {
public:
    ReferenceCache(db::Database& db, PublicVars& vars) : db_(db), vars_(vars) {}
    ReferenceCache(const ReferenceCache&) = delete;
    ReferenceCache& operator=(const ReferenceCache&) = delete;

    // A cursor name never given out before: the prefix (or "cur_") and a running number.
    QString GetNameCursor(const QString& prefix = {});

    void SetCacheSpr(bool on) { p_cachespr = on; }
    bool GetCacheSpr() const { return p_cachespr; }
    // Every public name of the cache names its real table again.
    void SetDefaultSprNames();
    // Builds the cached cursor of one reference table again ("analb" and "tmp_cursor_an"
    // rebuild the analytic kinds and items). With `newName` the public name first gets a new
    // cursor name; without it, only a public name that already names a cursor is rebuilt.
    // False for a table that the cache does not hold, or when the query failed.
    bool ReloadTmpTables(const QString& table, bool newName);
    // What the document journal does around its operation editor: opens every cached cursor
    // when the cache is on, and afterwards drops them and names the real tables again.
    void OpenSprCache();
    void CloseSprCache();
    // Leaves the parameter store reading `admin`; no operation names another table.
    void ClearToDefaultTableAdmin() { p_cursoradmin = QStringLiteral("admin"); }

private:
    bool reloadOne(const QString& table, bool newName);

    db::Database& db_;
    PublicVars& vars_;
    int inumforcursors = 0;
    bool p_cachespr = false;
    QString p_cursoradmin = QStringLiteral("admin");
};

}  // namespace vorn::shell
