#include "shell/services/reference_cache.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/public_vars.h"

#include <array>

namespace vorn::shell {
namespace {

enum class Scope { Organisation, Year, All, KindsOfCursor };

struct Cached {
    const char* table;   // the real table
    const char* prefix;  // of the cursor's name
    QString PublicVars::*name;
    Scope scope;
};

// In the order the document journal opens them.
const std::array<Cached, 15> kCached = {{
    {"spanalb", "tmp_m_spanalb_", &PublicVars::m_gl_spanalb, Scope::Organisation},
    {"analb", "tmp_m_analb_", &PublicVars::m_gl_analb, Scope::KindsOfCursor},
    {"sprpodrb", "tmp_m_sprpodrb_", &PublicVars::m_gl_sprpodrb, Scope::Organisation},
    {"schetab", "tmp_m_schetab_", &PublicVars::m_gl_schetab, Scope::Year},
    {"korschb", "tmp_m_korschb_", &PublicVars::m_gl_korschb, Scope::Year},
    {"table_enumerate", "tmp_m_enumerate_", &PublicVars::m_gl_enumerate, Scope::All},
    {"tsp1n", "tmp_m_tsp1n_", &PublicVars::m_gl_tsp1n, Scope::Year},
    {"tsp2n", "tmp_m_tsp2n_", &PublicVars::m_gl_tsp2n, Scope::Year},
    {"tsp11", "tmp_m_tsp11_", &PublicVars::m_gl_tsp11, Scope::Year},
    {"tsp12", "tmp_m_tsp12_", &PublicVars::m_gl_tsp12, Scope::Year},
    {"tsp13", "tmp_m_tsp13_", &PublicVars::m_gl_tsp13, Scope::Year},
    {"tsp14", "tmp_m_tsp14_", &PublicVars::m_gl_tsp14, Scope::Year},
    {"tsp15", "tmp_m_tsp15_", &PublicVars::m_gl_tsp15, Scope::Year},
    {"tsp17", "tmp_m_tsp17_", &PublicVars::m_gl_tsp17, Scope::Year},
    {"table_stat_an", "tmp_m_statan_", &PublicVars::m_gl_statan, Scope::Year},
}};

const Cached* cachedOf(const QString& table) {
    for (const auto& c : kCached) {
        if (table == QLatin1String(c.table)) {
            return &c;
        }
    }
    return nullptr;
}

const QString kCachePrefix = QStringLiteral("tmp_m_");

}  // namespace

QString ReferenceCache::GetNameCursor(const QString& prefix) {
    ++inumforcursors;
    return (prefix.isEmpty() ? QStringLiteral("cur_") : prefix) + QString::number(inumforcursors);
}

void ReferenceCache::SetDefaultSprNames() {
    for (const auto& c : kCached) {
        vars_.*c.name = QString::fromLatin1(c.table);
    }
}

bool ReferenceCache::reloadOne(const QString& table, bool newName) {
    const Cached* c = cachedOf(table);
    if (!c) {
        return false;
    }
    QString& name = vars_.*c->name;
    if (newName) {
        name = GetNameCursor(QString::fromLatin1(c->prefix));
    } else if (!name.startsWith(kCachePrefix)) {
        // The public name is the real table: a cursor under that name would hide the table
        // from every later query of this connection.
        return false;
    }
    QString from = db::Database::quoteName(QString::fromLatin1(c->table));
    bool made = false;
    switch (c->scope) {
        case Scope::Organisation:
            made =
                db_.createCursor(name, QStringLiteral("SELECT * FROM %1 WHERE c_org = ?").arg(from),
                                 {vars_.m_kodorg});
            break;
        case Scope::Year:
            made = db_.createCursor(name,
                                    QStringLiteral("SELECT * FROM %1 WHERE fl_year = ?").arg(from),
                                    {vars_.m_year});
            break;
        case Scope::All:
            made = db_.createCursor(name, QStringLiteral("SELECT * FROM %1").arg(from));
            break;
        case Scope::KindsOfCursor:
            made = db_.createCursor(
                name, QStringLiteral("SELECT * FROM %1 WHERE c_an IN (SELECT c_tab FROM %2)")
                          .arg(from, db::Database::quoteName(vars_.m_gl_spanalb)));
            break;
    }
    if (!made) {
        return false;
    }
    // A row written into the cache would never reach the reference book: writes are refused.
    QString cursor = db::Database::quoteName(name);
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        QString trigger = db::Database::quoteName(name + QLatin1String("_ro_") + QLatin1String(op));
        if (!db_.execScript(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT "
                                           "RAISE(ABORT, 'read-only reference cache'); END")
                                .arg(trigger, QLatin1String(op), cursor))) {
            return false;
        }
    }
    return true;
}

bool ReferenceCache::ReloadTmpTables(const QString& table, bool newName) {
    if (table == QLatin1String("analb") || table == QLatin1String("tmp_cursor_an")) {
        return reloadOne(QStringLiteral("spanalb"), newName) &&
               reloadOne(QStringLiteral("analb"), newName);
    }
    if (table == QLatin1String("spanalb")) {
        return false;  // only together with its items
    }
    return reloadOne(table, newName);
}

void ReferenceCache::OpenSprCache() {
    if (!GetCacheSpr()) {
        return;
    }
    // The analytic items bring their kinds with them.
    for (const auto& c : kCached) {
        if (QLatin1String(c.table) != QLatin1String("spanalb")) {
            ReloadTmpTables(QString::fromLatin1(c.table), true);
        }
    }
}

void ReferenceCache::CloseSprCache() {
    {
        for (const auto& c : kCached) {
            const QString& name = vars_.*c.name;
            if (name.startsWith(kCachePrefix)) {
                db_.dropCursor(name);
            }
        }
    }
    SetDefaultSprNames();
}

}  // namespace vorn::shell
