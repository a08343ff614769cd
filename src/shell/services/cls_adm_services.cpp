/*
 * Serves forms with shared state held in vars_: cached copies of reference tables, session rows,
 * period guards and code helpers. The cache works by swapping public names: a name in PublicVars
 * holds either the real table or a cursor built from it, so queries that use the name follow the
 * switch. reloadOne builds a cursor and puts the name in place, and CloseSprCache must drop the
 * cursors before the names are reset, because the names are the record of what to drop. Settings
 * such as the closed date and the field masks come through the virtual hooks parameter() and
 * fieldMask(). The database is looked up again in each method and may be null.
 */
#include "shell/services/cls_adm_services.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/globals.h"

#include <array>

namespace vorn::shell {
namespace {

// How reloadOne narrows a cached copy: by c_org, by fl_year, not at all, or to the kinds held in
// the spanalb cursor. The last depends on another cursor and so on the order of building.
enum class Scope { Organisation, Year, All, KindsOfCursor };

// The pointer to member lets one loop read and set the public names without a branch for each
// table.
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

// The match is exact and case-sensitive; null means that the cache does not hold the table.
const Cached* cachedOf(const QString& table) {
    for (const auto& c : kCached) {
        if (table == QLatin1String(c.table)) {
            return &c;
        }
    }
    return nullptr;
}

// Each prefix in kCached begins with this text, and reloadOne and CloseSprCache use it to tell a
// cursor from a real table. A new entry must keep to it, or its cursor would not be dropped.
const QString kCachePrefix = QStringLiteral("tmp_m_");

// The closed-period date as the settings keep it: day.month.year with four or two digits.
QDate closedDateOf(const QString& text) {
    QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) {
        // Qt reads a two-digit year as 19xx, so "31.12.23" comes out as 1923 and is moved to 2023.
        // Text that fits neither form gives an invalid date.
        d = QDate::fromString(t, QStringLiteral("dd.MM.yy"));
        if (d.isValid() && d.year() < 2000) {
            d = d.addYears(100);
        }
    }
    return d;
}

}  // namespace

db::Database* cls_AdmServices::database() const {
    return vars_.database;
}

QString cls_AdmServices::GetNameCursor(const QString& prefix) {
    // One counter serves all prefixes, so two names from this object differ in their number even
    // when the prefixes differ: "cur_1", then "tmp_m_analb_2".
    ++inumforcursors;
    return (prefix.isEmpty() ? QStringLiteral("cur_") : prefix) + QString::number(inumforcursors);
}

// Resets the names without dropping a cursor. Called before the drops in CloseSprCache, it would
// erase the names by which the cursors are found.
void cls_AdmServices::SetDefaultSprNames() {
    for (const auto& c : kCached) {
        vars_.*c.name = QString::fromLatin1(c.table);
    }
}

bool cls_AdmServices::reloadOne(const QString& table, bool newName) {
    const Cached* c = cachedOf(table);
    db::Database* db = database();
    if (!c || !db) {
        return false;
    }
    // A reference into vars_, so assigning a new name changes the public one at once.
    QString& name = vars_.*c->name;
    if (newName) {
        name = GetNameCursor(QString::fromLatin1(c->prefix));
    } else if (!name.startsWith(kCachePrefix)) {
        // The public name is the real table: a cursor under that name would hide the table
        // from every later query of this connection.
        return false;
    }
    // Reads from the real table and not through the public name, which may be the very cursor
    // being rebuilt.
    QString from = db::Database::quoteName(QString::fromLatin1(c->table));
    bool made = false;
    switch (c->scope) {
        case Scope::Organisation:
            made =
                db->createCursor(name, QStringLiteral("SELECT * FROM %1 WHERE c_org = ?").arg(from),
                                 {vars_.m_kodorg});
            break;
        case Scope::Year:
            made = db->createCursor(name,
                                    QStringLiteral("SELECT * FROM %1 WHERE fl_year = ?").arg(from),
                                    {vars_.m_year});
            break;
        case Scope::All:
            made = db->createCursor(name, QStringLiteral("SELECT * FROM %1").arg(from));
            break;
        case Scope::KindsOfCursor:
            // The subquery goes through the public name of spanalb. When that is the
            // organisation's cursor, the items are limited to its kinds as well, which is why
            // ReloadTmpTables builds spanalb first.
            made = db->createCursor(
                name, QStringLiteral("SELECT * FROM %1 WHERE c_an IN (SELECT c_tab FROM %2)")
                          .arg(from, db::Database::quoteName(vars_.m_gl_spanalb)));
            break;
    }
    if (!made) {
        return false;
    }
    // A row written into the cache would never reach the reference book: writes are refused.
    QString cursor = db::Database::quoteName(name);
    // SQLite drops triggers along with their table, so a rebuilt cursor needs new ones. Their
    // names contain the cursor's name, as in "tmp_m_analb_2_ro_INSERT", which keeps the triggers
    // of different cursors apart.
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        QString trigger = db::Database::quoteName(name + QLatin1String("_ro_") + QLatin1String(op));
        if (!db->execScript(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT "
                                           "RAISE(ABORT, 'read-only reference cache'); END")
                                .arg(trigger, QLatin1String(op), cursor))) {
            return false;
        }
    }
    return true;
}

bool cls_AdmServices::ReloadTmpTables(const QString& table, bool newName) {
    if (table == QLatin1String("analb") || table == QLatin1String("tmp_cursor_an")) {
        // The order matters, and && stops before the items when the kinds could not be built.
        return reloadOne(QStringLiteral("spanalb"), newName) &&
               reloadOne(QStringLiteral("analb"), newName);
    }
    if (table == QLatin1String("spanalb")) {
        return false;  // only together with its items
    }
    return reloadOne(table, newName);
}

void cls_AdmServices::OpenSprCache() {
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

// Does not ask whether the cache is switched on, so cursors opened before it was switched off are
// still dropped. The prefix test keeps a real table from being passed to dropCursor.
void cls_AdmServices::CloseSprCache() {
    if (db::Database* db = database()) {
        for (const auto& c : kCached) {
            const QString& name = vars_.*c.name;
            if (name.startsWith(kCachePrefix)) {
                db->dropCursor(name);
            }
        }
    }
    SetDefaultSprNames();
}

bool cls_AdmServices::SessionOn() {
    db::Database* db = database();
    if (!db) {
        return false;
    }
    auto n = db->scalar(u"SELECT count(*) FROM table_network WHERE im_comp = ? AND kod_login = ?",
                        {vars_.m_computername, vars_.m_kodlogin});
    if (!n) {
        return false;
    }
    // A repeated call keeps the existing row along with its first sys_date.
    if (n->integer() > 0) {
        return true;
    }
    return db->insert(u"table_network", {{QStringLiteral("im_comp"), vars_.m_computername},
                                         {QStringLiteral("sys_date"), now()},
                                         {QStringLiteral("kod_login"), vars_.m_kodlogin}});
}

bool cls_AdmServices::SessionOff() {
    db::Database* db = database();
    return db && db->exec(u"DELETE FROM table_network WHERE im_comp = ? AND kod_login = ?",
                          {vars_.m_computername, vars_.m_kodlogin});
}

void cls_AdmServices::LockHeadBar(bool enabled) {
    // The state is stored before the listener runs, so a listener that asks HeadBarEnabled() gets
    // the new value. Despite the method's name, true enables the controls.
    headBarEnabled_ = enabled;
    if (headBarListener_) {
        headBarListener_(enabled);
    }
}

bool cls_AdmServices::CheckDateClosePeriod(const QDate& date) {
    QDate closed =
        closedDateOf(parameter(QStringLiteral("date_close_period"), QStringLiteral("01.01.2001"),
                               vars_.m_kodorg, std::nullopt));
    // The empty date comes before every date.
    bool inClosed = !date.isValid() || (closed.isValid() && date <= closed);
    if (!inClosed) {
        return true;
    }
    ui::messageBox(QStringLiteral("Дата ") + date.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral(" находится в заблокированном периоде.\r\r"
                                      "Для изменения информации обратитесь к Администратору "
                                      "Системы."),
                   ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
    return false;
}

bool cls_AdmServices::CheckDateClosePeriod(std::int64_t counter) {
    // Stays invalid when there is no database or the read gives nothing, and the other overload
    // then refuses it.
    QDate date;
    if (db::Database* db = database()) {
        if (auto v =
                db->scalar(u"SELECT datdok FROM documents WHERE counter = ? LIMIT 1", {counter})) {
            date = v->date();
        }
    }
    return CheckDateClosePeriod(date);
}

bool cls_AdmServices::CheckOpenYear(std::optional<int> year, bool quiet) {
    int y = year.value_or(vars_.m_year);
    db::Database* db = database();
    // A missing database or a failed read counts as 0 rows, so the year is reported as not open.
    auto countOf = [&](QStringView sql) {
        auto v = db ? db->scalar(sql, {y}) : std::nullopt;
        return v ? v->integer() : 0;
    };
    // The inner LIMIT ends the count at 55 rows, enough to decide on 50 without going through a
    // whole year. The second table is not counted when the first falls short.
    bool open = countOf(
                    u"SELECT count(*) FROM (SELECT 1 FROM schetab WHERE fl_year = ? "
                    u"ORDER BY c_tab LIMIT 55)") >= 50 &&
                countOf(
                    u"SELECT count(*) FROM (SELECT 1 FROM korschb WHERE fl_year = ? "
                    u"ORDER BY c_tab LIMIT 55)") >= 50;
    if (!open && !quiet) {
        ui::messageBox(QStringLiteral("Заполните справочники КБК на текущий год.\r\r"
                                      "Отчеты / Дополнительные формы / !!! Заполнение КБК на "
                                      "текущий год ..."),
                       ui::kOk | ui::kIconInformation, QStringLiteral(" Ошибка"));
    }
    return open;
}

bool cls_AdmServices::UseInTables() {
    parameter(QStringLiteral("terminal_server"), QStringLiteral("0"), std::nullopt, std::nullopt);
    return true;
}

std::optional<int> cls_AdmServices::NewKodAnalb(const db::Transaction& transaction,
                                                const QString& kind) {
    db::Database* db = database();
    if (!db || !transaction.isActive()) {
        return std::nullopt;
    }
    const db::Args kindArgs{kind, vars_.m_kodorg};
    auto largest = db->scalar(
        u"SELECT max(CAST(substr(a.kodan, 1, 4) AS INTEGER)) FROM analb a "
        u"JOIN spanalb s ON s.c_tab = a.c_an WHERE s.kod = ? AND s.c_org = ?",
        kindArgs);
    // The largest leading number plus one, or 1 when the kind has no items: after "0041" the
    // candidate is 42, which is then looked up as "0042". Numbers left free below the largest are
    // not filled.
    int n = largest && !largest->isNull() ? int(largest->integer()) + 1 : 1;
    for (int i = 0; i < 151; ++i) {
        auto taken = db->scalar(
            u"SELECT count(*) FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
            u"WHERE s.kod = ? AND s.c_org = ? AND a.kodan = ?",
            {kind, vars_.m_kodorg, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
        if (!taken || taken->integer() == 0) {
            break;
        }
        ++n;
    }
    return n;
}

QString cls_AdmServices::ModifyKodOnMask(const QString& code, std::optional<int> kind,
                                         const QString& mask, std::optional<int> year) {
    int y = year.value_or(vars_.m_year);
    // A kind from 1 to 6 takes precedence over the mask argument, which is then ignored.
    QString m = kind && *kind >= 1 && *kind <= 6 ? fieldMask(*kind, y) : mask;
    if (m.isEmpty()) {
        return code;
    }
    QString rest = code;
    QString result;
    // Each step uses up one mask character. "12345678" in "XXX XX XXX" becomes "123 45 678", and
    // "1234" becomes "123 4", because the loop ends with the code and adds no trailing separators.
    // Other mask characters are inserted without being compared with the code, so the code must
    // come without separators. What is left after the mask runs out is appended unchanged.
    for (int step = 0; step < 101 && !rest.trimmed().isEmpty(); ++step) {
        if (m.isEmpty()) {
            result += rest;
            break;
        }
        QChar c = m.front();
        m.remove(0, 1);
        if (c == QLatin1Char('X')) {
            result += rest.front();
            rest.remove(0, 1);
        } else {
            result += c;
        }
    }
    return result;
}

// Characters pair up by position, and those of `from` without a partner are removed: "-/" to "_"
// turns "1-2/3" into "1_23". The replacements run one after another on the same text, so with "ab"
// to "bc" an "a" becomes "b" and then "c". Characters of `from` past the first 101 are ignored.
QString cls_AdmServices::ReplaceSymbols(QString text, const QString& from, const QString& to) {
    for (qsizetype i = 0; i < from.size() && i < 101; ++i) {
        if (i < to.size()) {
            text.replace(from[i], to[i]);
        } else {
            text.remove(from[i]);
        }
    }
    return text;
}

QString cls_AdmServices::GetDohKosgu(const QString& code, const QString& vidb) {
    QString kind = vidb.isEmpty() ? QStringLiteral("1") : vidb;
    if (code.isEmpty()) {
        return {};
    }
    // Spaces go first, so that a masked and a plain code have the same positions; the three
    // characters start at index 17. "000 1 13 01992 02 0000 130" gives "130", which the branches
    // below turn into "131" for kinds 2 and 4. A code of 17 characters or fewer gives an empty
    // result.
    QString kosgu = QString(code).remove(QLatin1Char(' ')).mid(17, 3);
    if (kind == QLatin1String("2") || kind == QLatin1String("4")) {
        if (kosgu == QLatin1String("120")) {
            return QStringLiteral("121");
        }
        if (kosgu == QLatin1String("130")) {
            return QStringLiteral("131");
        }
    } else if (kind == QLatin1String("5") && kosgu == QLatin1String("180")) {
        return QStringLiteral("152");
    } else if (kind == QLatin1String("6") && kosgu == QLatin1String("180")) {
        return QStringLiteral("162");
    }
    return kosgu;
}

std::optional<std::int64_t> cls_AdmServices::GetMaxId(const QString& table, const QString& column) {
    db::Database* db = database();
    if (!db) {
        return std::nullopt;
    }
    auto t = checkedTable(*db, table);
    // The column is checked after the table has passed, so an unknown table is reported once and
    // not twice.
    auto c = t ? checkedColumn(*db, table, column) : std::nullopt;
    if (!c) {
        return std::nullopt;
    }
    auto v = db->scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(*c, *t));
    std::int64_t largest = v ? v->integer() : 0;
    // A key that the database assigns is never given twice: the largest ever given, deleted
    // rows included, is the table's sequence.
    const db::Column* def = catalogTable(*db, table)->column(column);
    if (def->type == db::ColumnType::AutoInt) {
        // If rows 1 to 7 were inserted and row 7 deleted, max() gives 6 but the sequence still
        // holds 7. NOCASE is needed because `table` has the caller's spelling, which may differ in
        // case from the stored name.
        auto seq =
            db->scalar(u"SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", {table});
        if (seq) {
            largest = std::max(largest, seq->integer());
        }
    }
    return largest;
}

QString cls_AdmServices::GetStrGroupAmort(std::optional<int> group) {
    static const char* const kTexts[] = {
        "Первая группа", "Вторая группа",  "Третья группа",  "Четвертая группа", "Пятая группа",
        "Шестая группа", "Седьмая группа", "Восьмая группа", "Девятая группа",   "Десятая группа"};
    // Groups count from 1 and the array from 0, so the range must be checked before the index is
    // formed: 1 gives the first text and 10 the last.
    if (!group || *group < 1 || *group > 10) {
        return {};
    }
    return QString::fromUtf8(kTexts[*group - 1]);
}

QString cls_AdmServices::GetStrMetodAmort(std::optional<int> method) {
    static const char* const kTexts[] = {"Линейный", "100% при вводе в экспл.", "не начислять"};
    if (!method || *method < 1 || *method > 3) {
        return {};
    }
    return QString::fromUtf8(kTexts[*method - 1]);
}

}  // namespace vorn::shell
