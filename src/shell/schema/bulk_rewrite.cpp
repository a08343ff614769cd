// Where the engine tells what each row a statement writes held before and holds after, a
// rewrite in place learns it as its statement runs instead of reading the rows beforehand.
#ifdef VORN_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif

#include "shell/schema/bulk_rewrite.h"

#include "shell/schema/kept_tables.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <unordered_map>

namespace vorn::shell::schema {
namespace {

// The pieces of the journal's UPDATE of its first-operation codes from a source `n` whose row
// `alias` holds them: the assignments, the columns selected into `n`, and the test that one
// of them differs.
struct JournalCodesSql {
    QString set;
    QString selected;
    QString differ;
};

JournalCodesSql journalCodesSql(const QString& alias) {
    JournalCodesSql sql;
    for (const char* code : kept::kFirstCodes) {
        const QString c = QString::fromLatin1(code);
        sql.set += QStringLiteral(", %1 = n.%1").arg(c);
        sql.selected += QStringLiteral(", %2.%1 AS %1").arg(c, alias);
        sql.differ += QStringLiteral(" OR documents_journal.%1 IS NOT n.%1").arg(c);
    }
    sql.set = sql.set.mid(2);
    return sql;
}

// A column as a statement names it, quoted or not.
QString bare(const QString& column) {
    QString c = column.trimmed();
    if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"'))) {
        c = c.mid(1, c.size() - 2);
    }
    return c;
}

bool isOneOf(const QString& column, std::initializer_list<const char*> names) {
    const QString c = bare(column);
    return std::any_of(names.begin(), names.end(), [&](const char* n) {
        return c.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    });
}

template <std::size_t N>
bool isAmong(const QString& column, const char* const (&names)[N]) {
    const QString c = bare(column);
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) {
        return c.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    });
}

QString assignments(const std::vector<BulkRewrite::Set>& set) {
    QStringList out;
    for (const auto& s : set) {
        out << s.column + QStringLiteral(" = ") + s.value;
    }
    return out.join(QLatin1String(", "));
}

QString condition(const QString& where) {
    return where.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("(%1)").arg(where);
}

db::Args joined(const db::Args& a, const db::Args& b) {
    db::Args out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A month as the turnovers name it, of a real date, so that its documents are a range of
// their index; anything else (an empty date) is found by reading every posting.
bool isPlainMonth(const std::string& m) {
    if (m.size() != 10 || m.compare(7, 3, "-01") != 0 || m[4] != '-') {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6}) {
        if (m[std::size_t(i)] < '0' || m[std::size_t(i)] > '9') {
            return false;
        }
    }
    return true;
}

// Keys as a JSON array, which one bound value carries into json_each.
QString jsonOf(const std::vector<std::int64_t>& keys) {
    QString out;
    out.reserve(int(keys.size()) * 8 + 2);
    out += QLatin1Char('[');
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) {
            out += QLatin1Char(',');
        }
        out += QString::number(keys[i]);
    }
    return out + QLatin1Char(']');
}

// Organisations and months as a JSON array of pairs.
QString jsonOf(const std::set<std::pair<std::int64_t, std::string>>& months) {
    QString out = QStringLiteral("[");
    for (const auto& [organisation, month] : months) {
        if (out.size() > 1) {
            out += QLatin1Char(',');
        }
        out += QStringLiteral("[%1,\"%2\"]")
                   .arg(organisation)
                   .arg(QString::fromUtf8(month.data(), int(month.size()))
                            .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                            .replace(QLatin1Char('"'), QLatin1String("\\\"")));
    }
    return out + QLatin1Char(']');
}

// How many postings the months' rows count, for the organisations and months given as by
// jsonOf; nothing when the database cannot say.
std::optional<std::int64_t> postingsOfMonths(db::Database& db, const QString& months) {
    const auto held = db.scalar(
        u"SELECT coalesce(sum(k.n), 0) FROM json_each(?) j JOIN operab_months k ON "
        u"k.doc_c_org = json_extract(j.value, '$[0]') AND k.month = json_extract(j.value, "
        u"'$[1]')",
        {months});
    return held ? std::optional<std::int64_t>(held->integer()) : std::nullopt;
}

// The postings a month of the turnovers holds, counted by the months themselves: read by
// their documents when they are few beside every posting, else in one pass over all.
constexpr long long kByDocumentsShare = 4;

// The values bound by the marks of each value of a statement, in the order of the values.
std::vector<db::Args> marksOf(const std::vector<BulkRewrite::Set>& set, const db::Args& setArgs) {
    std::vector<db::Args> out;
    std::size_t next = 0;
    for (const auto& s : set) {
        int marks = 0;
        bool quoted = false;
        for (QChar c : s.value) {
            quoted = c == QLatin1Char('\'') ? !quoted : quoted;
            marks += !quoted && c == QLatin1Char('?');
        }
        db::Args own;
        for (int i = 0; i < marks && next < setArgs.size(); ++i) {
            own.push_back(setArgs[next++]);
        }
        out.push_back(std::move(own));
    }
    return out;
}

// Over a posting's row before a statement writes it: whether the statement moves it to another
// row of the months, that is sets its amount, or one of the months' keys to what the months
// keep otherwise than the row's own value (compared as bytes, as the months group them). The
// values see the row as it stands, as the statement's own do; `args` takes what their marks
// bind.
QString movesOf(const std::vector<BulkRewrite::Set>& set, const std::vector<db::Args>& marks,
                db::Args& args) {
    QStringList any;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const auto& s = set[i];
        if (isOneOf(s.column, {"sumop"})) {
            args.clear();
            return QStringLiteral("1");
        }
        for (const char* key : kept::kTurnoverKeys) {
            if (bare(s.column).compare(QLatin1String(key), Qt::CaseInsensitive) != 0) {
                continue;
            }
            const QString now = std::strcmp(key, "id_means") == 0
                                    ? QStringLiteral("ifnull((%1), 0)").arg(s.value)
                                    : QStringLiteral("(%1)").arg(s.value);
            any << QStringLiteral("NOT (%1 IS %2 COLLATE BINARY)")
                       .arg(now, kept::turnoverValue(key, QStringLiteral("operab")));
            args.insert(args.end(), marks[i].begin(), marks[i].end());
        }
    }
    return any.isEmpty() ? QStringLiteral("0")
                         : QStringLiteral("(%1)").arg(any.join(QLatin1String(" OR ")));
}

// Over a posting's row before a statement that leaves it in its document writes it: its
// organisation, month, keys and kopecks as the statement will leave them, in the order of the
// row's own (count() reads them so); `args` takes what the values' marks bind.
QString writtenColumns(const std::vector<BulkRewrite::Set>& set, const std::vector<db::Args>& marks,
                       db::Args& args) {
    const auto valueOf = [&](const char* column) -> QString {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (bare(set[i].column).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) {
                args.insert(args.end(), marks[i].begin(), marks[i].end());
                return QStringLiteral("(%1)").arg(set[i].value);
            }
        }
        return QStringLiteral("operab.") + QLatin1String(column);
    };
    QStringList out{QStringLiteral("doc_c_org"),
                    QStringLiteral("substr(doc_datdok, 1, 7) || '-01'")};
    for (const char* key : kept::kTurnoverKeys) {
        out << (std::strcmp(key, "id_means") == 0
                    ? QStringLiteral("ifnull(%1, 0)").arg(valueOf(key))
                    : valueOf(key));
    }
    out << QStringLiteral("CAST(round(%1 * 100) AS INTEGER)").arg(valueOf("sumop"));
    return out.join(QLatin1String(", "));
}

}  // namespace

BulkRewrite::BulkRewrite(db::Database& db, std::source_location where) : db_(db), tx_(db, where) {
    static int made = 0;
    id_ = ++made;
    active_ = tx_.isActive();
    if (!active_) {
        return;
    }
    // A database whose rules are not yet those that test the guard (the start's upgrade,
    // before it makes them anew and counts both tables whole) is written as it stands, the
    // rules it has running row by row.
    const auto guarded = db_.scalar(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN "
                       "('journal_posting_update', 'operab_months_update') AND instr(sql, ?) > 0"),
        {kept::guardHeldOff()});
    held_ = db_.tableExists(QLatin1String(kept::kGuardTable)) && guarded && guarded->integer() == 2;
    if (!held_) {
        return;
    }
    // One rewrite at a time: an inner one would give the guard back under the outer one.
    const auto holders =
        db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(kept::kGuardTable)));
    active_ = holders && holders->integer() == 0 &&
              db_.exec(QStringLiteral("INSERT INTO %1 (mark) VALUES (1)")
                           .arg(QLatin1String(kept::kGuardTable)));
    if (!active_) {
        tx_.rollback();
    }
}

BulkRewrite::~BulkRewrite() {
    if (active_) {
        tx_.rollback();
    }
}

void BulkRewrite::touchDocument(std::int64_t counter, unsigned parts) {
    documents_.insert(counter);
    parts_ |= parts;
}

void BulkRewrite::touchMonth(std::int64_t organisation, std::string_view month) {
    // The rows of one document come one after another, all of one month.
    if (organisation == lastMonth_.first && month == lastMonth_.second) {
        return;
    }
    lastMonth_ = {organisation, std::string(month)};
    months_.insert(lastMonth_);
}

bool BulkRewrite::readTouched(const QString& sql, const db::Args& args, unsigned parts,
                              bool months) {
    return db_.forEachRow(sql, args, [&](const db::StreamedRow& r) {
        if (parts != None && r.type(0) != db::StreamedRow::Type::Null) {
            touchDocument(r.integer(0), parts);
        }
        if (months && r.type(1) != db::StreamedRow::Type::Null &&
            r.type(2) != db::StreamedRow::Type::Null) {
            touchMonth(r.integer(1), r.bytes(2));
        }
    });
}

QString BulkRewrite::scratch(const char* what, const QString& columns) {
    const QString name =
        QStringLiteral("bulk_%1_%2_%3").arg(QLatin1String(what)).arg(id_).arg(scratches_.size());
    if (!db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns))) {
        failed_ = true;
    }
    scratches_.push_back(name);
    return QStringLiteral("temp.") + name;
}

QString BulkRewrite::postingsStatement(const std::vector<Set>& set, const QString& where) {
    return QStringLiteral("UPDATE operab SET %1 WHERE %2").arg(assignments(set), condition(where));
}

// The months meeting the condition, summed by the engine's kept rows: none, and the statement
// writes nothing; a few beside every posting, and it reads the postings of their documents
// only. Postings of no document count in no month: unless the statement picks postings of a
// document only, the months tell nothing while there are such.
bool BulkRewrite::narrow(const Among& among, QString& where, bool& failed) {
    // The months' rows are as the postings give them only until the rewrite moves postings
    // between them; from then on they tell nothing until its end.
    if (!months_.empty() || !changes_.empty()) {
        return true;
    }
    std::set<std::pair<std::int64_t, std::string>> meet;
    std::int64_t held = 0;
    bool plain = true;
    const auto all = db_.scalar(u"SELECT coalesce(sum(n), 0) FROM operab_months");
    failed = !all || !db_.forEachRow(QStringLiteral("SELECT doc_c_org, month, n FROM operab_months "
                                                    "WHERE %1")
                                         .arg(condition(among.months)),
                                     among.args, [&](const db::StreamedRow& r) {
                                         std::string month(r.bytes(1));
                                         plain = plain && isPlainMonth(month);
                                         meet.emplace(r.integer(0), std::move(month));
                                         held += r.integer(2);
                                     });
    if (failed || (!meet.empty() && !(plain && held * kByDocumentsShare < all->integer()))) {
        return !failed;
    }
    if (!among.ofDocuments) {
        const auto postings = db_.scalar(u"SELECT count(*) FROM operab");
        failed = !postings;
        if (failed || postings->integer() != all->integer()) {
            return !failed;
        }
    }
    if (meet.empty()) {
        return false;
    }
    const QString t =
        scratch("among", QStringLiteral("org INTEGER, month TEXT, PRIMARY KEY (org, month)"));
    failed = failed_ || !db_.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (org, month) SELECT "
                                                 "json_extract(value, '$[0]'), "
                                                 "json_extract(value, '$[1]') FROM json_each(?)")
                                      .arg(t),
                                  {jsonOf(meet)});
    where = QStringLiteral(
                "counter IN (SELECT d.counter FROM %1 t JOIN documents d ON d.c_org = t.org AND "
                "d.datdok >= substr(t.month, 1, 7) AND d.datdok < date(t.month, '+1 month')) "
                "AND %2")
                .arg(t, condition(where));
    return !failed;
}

bool BulkRewrite::postings(const std::vector<Set>& set, const QString& statementWhere,
                           const db::Args& setArgs, const db::Args& whereArgs, const Among& among) {
    if (!active_ || failed_) {
        return false;
    }
    ++statements_;
    QString where = statementWhere;
    if (held_ && !among.months.trimmed().isEmpty()) {
        bool failed = false;
        const bool picks = narrow(among, where, failed);
        failed_ = failed;
        if (failed || !picks) {
            return !failed;
        }
    }
    unsigned level = None;
    bool months = false;
    bool moves = false;
    for (const auto& s : set) {
        if (isOneOf(s.column, {"id", "counter"})) {
            level |= Sums | First;
        } else if (isOneOf(s.column, {"sumop", "schd", "schk"})) {
            level |= Sums;
        } else if (isAmong(s.column, kept::kFirstCodes)) {
            level |= Codes;
        }
        months = months || isAmong(s.column, kept::kTurnoverKeys) ||
                 isOneOf(s.column, {"sumop", "counter", "doc_c_org", "doc_datdok"});
        moves = moves || isOneOf(s.column, {"id", "counter", "doc_c_org", "doc_datdok"});
    }
    const QString update = postingsStatement(set, where);
    const db::Args args = joined(setArgs, whereArgs);
    const QString touched = QStringLiteral("counter, doc_c_org, substr(doc_datdok, 1, 7) || '-01'");
    bool ok = true;
    if (!held_ || (level == None && !months)) {
        ok = db_.exec(update, args);
    } else if (!moves) {
        ok = rewriteInPlace(set, where, setArgs, whereArgs, level);
    } else {
        // The postings leave documents and months, and reach others once the rules that copy
        // a document's keys onto them have run: both are read, before and after.
        ok = readTouched(
            QStringLiteral("SELECT %1 FROM operab WHERE %2").arg(touched, condition(where)),
            whereArgs, Sums | First, months);
        const QString ids = scratch("ids", QStringLiteral("id INTEGER PRIMARY KEY"));
        std::vector<std::int64_t> written;
        ok = ok && !failed_ &&
             db_.forEachRow(update + QStringLiteral(" RETURNING id"), args,
                            [&](const db::StreamedRow& r) { written.push_back(r.integer(0)); });
        ok = ok &&
             db_.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (id) SELECT value FROM json_each(?)")
                          .arg(ids),
                      {jsonOf(written)}) &&
             readTouched(QStringLiteral("SELECT o.counter, o.doc_c_org, substr(o.doc_datdok, 1, "
                                        "7) || '-01' FROM %1 t JOIN operab o ON o.id = t.id")
                             .arg(ids),
                         {}, Sums | First, months);
    }
    failed_ = failed_ || !ok;
    return ok;
}

// The rows keep their documents and months. Which rows the condition picks is read first; the
// statement then writes those rows alone, with the engine's rules off for it (none of them has
// anything to do here but the journal's and the months', which are counted here), and tells
// what it wrote. Where the rows are a few of their months' postings, their turnovers are read
// before and after and what moved is added to the months at the end; else those months are
// counted whole. An operation whose accounts changed has its document's sums counted again
// only when the change moved it into or out of the sum without the 500 and 017/018 accounts.
bool BulkRewrite::rewriteInPlace(const std::vector<Set>& set, const QString& where,
                                 const db::Args& setArgs, const db::Args& whereArgs,
                                 unsigned level) {
    bool accountsOnly = (level & Sums) != 0;
    for (const auto& s : set) {
        accountsOnly = accountsOnly && !isOneOf(s.column, {"sumop"});
    }
#ifdef VORN_PREUPDATE_HOOK
    return rewriteWatched(set, where, setArgs, whereArgs, level, accountsOnly);
#endif
    const QString counted = kept::countedOf(QStringLiteral("operab"));
    std::vector<std::int64_t> ids;
    std::unordered_map<std::int64_t, bool> countedBefore;
    std::set<std::pair<std::int64_t, std::string>> seen;
    std::pair<std::int64_t, std::string> last{-1, {}};
    std::int64_t counting = 0;
    std::int64_t moving = 0;
    std::vector<std::int64_t> counters;
    // The first codes the statement gives, where it is the rewrite's first to write documents
    // and writes nothing else of them.
    const bool codes = level == Codes && documents_.empty() && parts_ == None;
    const std::vector<db::Args> marks = marksOf(set, setArgs);
    db::Args readArgs;
    const QString moves = movesOf(set, marks, readArgs);
    QString given;
    if (codes) {
        firstCodes_.clear();
        for (const char* code : kept::kFirstCodes) {
            QString value = QString::fromLatin1(code);
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (bare(set[i].column).compare(value, Qt::CaseInsensitive) == 0) {
                    value = QStringLiteral("(%1)").arg(set[i].value);
                    readArgs.insert(readArgs.end(), marks[i].begin(), marks[i].end());
                    break;
                }
            }
            given += QStringLiteral(", ") + value;
        }
    }
    readArgs.insert(readArgs.end(), whereArgs.begin(), whereArgs.end());
    bool ok = db_.forEachRow(
        QStringLiteral("SELECT id, %1, doc_c_org, substr(doc_datdok, 1, 7) || '-01', counter, %3%4 "
                       "FROM operab WHERE %2")
            .arg(accountsOnly ? counted : QStringLiteral("0"), condition(where), moves, given),
        readArgs, [&](const db::StreamedRow& r) {
            ids.push_back(r.integer(0));
            moving += r.integer(5) != 0;
            if (codes && r.type(4) != db::StreamedRow::Type::Null) {
                auto [it, made] = firstCodes_.try_emplace(r.integer(4));
                if (made || r.integer(0) < it->second.id) {
                    it->second.id = r.integer(0);
                    it->second.codes.clear();
                    for (int i = 6; i < 6 + int(std::size(kept::kFirstCodes)); ++i) {
                        it->second.codes.push_back(r.value(i));
                    }
                }
            }
            if (level != None && !accountsOnly && r.type(4) != db::StreamedRow::Type::Null) {
                counters.push_back(r.integer(4));
            }
            if (accountsOnly) {
                countedBefore.emplace(r.integer(0), r.integer(1) != 0);
            }
            if (r.type(2) != db::StreamedRow::Type::Null &&
                r.type(3) != db::StreamedRow::Type::Null) {
                ++counting;
                const std::string_view month = r.bytes(3);
                if (r.integer(2) != last.first || month != last.second) {
                    last = {r.integer(2), std::string(month)};
                    seen.insert(last);
                }
            }
        });
    if (!ok || ids.empty()) {
        return ok;
    }
    if (codes) {
        codesOf_ = statements_;
    }
    sqlite3* h = db_.handle();
    if (moving == 0 && level == None) {
        // No row leaves its month's row: the months stay as they are, and nothing but the
        // rows read above is written.
        const QString chosen = scratch("ids", QStringLiteral("id INTEGER PRIMARY KEY"));
        ok = !failed_ &&
             db_.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (id) SELECT value FROM json_each(?)")
                          .arg(chosen),
                      {jsonOf(ids)});
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        ok = ok && db_.exec(QStringLiteral("UPDATE operab SET %1 WHERE id IN (SELECT id FROM %2)")
                                .arg(assignments(set), chosen),
                            setArgs);
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
        return ok;
    }
    const QString list = jsonOf(seen);
    const auto held = postingsOfMonths(db_, list);
    if (!held) {
        return false;
    }
    const bool few = std::int64_t(ids.size()) * 2 < *held;
    // Every posting of the months it touches, and those months not yet changed by the rewrite:
    // the months' own rows are rewritten as the postings are, without reading the postings.
    const bool whole =
        !few && counting == *held && onKeysAlone(set) && untouchedSoFar(seen);
    const QString columns =
        QStringLiteral(
            "doc_c_org, substr(doc_datdok, 1, 7) || '-01', %1, CAST(round(sumop * "
            "100) AS INTEGER)")
            .arg(kept::turnoverKeys(QStringLiteral("operab")));
    // A few rows are written by their keys, read before as they stand; most rows of their
    // months, by the condition again, their months counted whole afterwards.
    QString which = condition(where);
    db::Args args = joined(setArgs, whereArgs);
    // A few rows are read before the statement with what it gives them, so that it need give
    // nothing of them back.
    if (few) {
        db::Args writtenArgs;
        const QString written = writtenColumns(set, marks, writtenArgs);
        const QString chosen = scratch("ids", QStringLiteral("id INTEGER PRIMARY KEY"));
        const int after = 3 + int(std::size(kept::kTurnoverKeys));
        ok =
            !failed_ &&
            db_.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (id) SELECT value FROM json_each(?)")
                         .arg(chosen),
                     {jsonOf(ids)}) &&
            db_.forEachRow(QStringLiteral("SELECT %1, %3 FROM %2 t JOIN operab ON operab.id = t.id")
                               .arg(columns, chosen, written),
                           writtenArgs, [&](const db::StreamedRow& r) {
                               count(changes_, r, 0, -1);
                               count(changes_, r, after, 1);
                           });
        which = QStringLiteral("id IN (SELECT id FROM %1)").arg(chosen);
        args = setArgs;
    } else if (!whole) {
        months_.insert(seen.begin(), seen.end());
    }
    if (!few && !accountsOnly) {
        // Most rows of their months, and no sum to weigh row by row: the documents are those
        // read above, and the statement gives nothing back (the engine would keep a million
        // rows given back until its end).
        for (const std::int64_t counter : counters) {
            touchDocument(counter, level);
        }
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        ok = ok &&
             db_.exec(QStringLiteral("UPDATE operab SET %1 WHERE %2").arg(assignments(set), which),
                      args);
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
        return ok && (!whole || rewriteMonths(set, setArgs, list));
    }
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    ok = ok && db_.forEachRow(
                   QStringLiteral("UPDATE operab SET %1 WHERE %2 RETURNING counter, id, %3")
                       .arg(assignments(set), which, accountsOnly ? counted : QStringLiteral("0")),
                   args, [&](const db::StreamedRow& r) {
                       if (r.type(0) != db::StreamedRow::Type::Null) {
                           unsigned parts = level;
                           if (accountsOnly) {
                               const auto before = countedBefore.find(r.integer(1));
                               if (before != countedBefore.end() &&
                                   before->second == (r.integer(2) != 0)) {
                                   parts &= ~unsigned(Sums);
                               }
                           }
                           if (parts != None) {
                               touchDocument(r.integer(0), parts);
                           }
                       }
                   });
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    return ok && (!whole || rewriteMonths(set, setArgs, list));
}

#ifdef VORN_PREUPDATE_HOOK
namespace {

db::Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return db::Value(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return db::Value(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return db::Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                               sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return db::Value(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                        sqlite3_value_bytes(v)));
        default:
            return db::Value();
    }
}

// A value as its type and bytes, which tell two values apart as the months' key does; with
// `noneIsZero`, NULL is taken for the integer 0 (the type of means).
void appendBytes(std::string& out, sqlite3_value* v, bool noneIsZero) {
    int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL && noneIsZero) {
        const std::int64_t zero = 0;
        out.push_back(char('0' + SQLITE_INTEGER));
        out.append(reinterpret_cast<const char*>(&zero), sizeof zero);
        return;
    }
    out.push_back(char('0' + type));
    if (type == SQLITE_INTEGER) {
        const std::int64_t i = sqlite3_value_int64(v);
        out.append(reinterpret_cast<const char*>(&i), sizeof i);
    } else if (type == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        out.append(reinterpret_cast<const char*>(&d), sizeof d);
    } else if (type == SQLITE_TEXT) {
        out.append(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                   std::size_t(sqlite3_value_bytes(v)));
    } else if (type == SQLITE_BLOB) {
        out.append(static_cast<const char*>(sqlite3_value_blob(v)),
                   std::size_t(sqlite3_value_bytes(v)));
    }
}

// The month of a document's date as the turnovers name it: its first seven characters and
// "-01", as substr(doc_datdok, 1, 7) || '-01' gives them.
std::string_view monthOf(sqlite3_value* v, std::string& out) {
    const auto* p = sqlite3_value_text(v);
    const int size = sqlite3_value_bytes(v);
    int end = 0;
    for (int chars = 0; end < size && chars < 7; ++chars) {
        ++end;
        while (end < size && (p[end] & 0xC0) == 0x80) {
            ++end;
        }
    }
    out.assign(reinterpret_cast<const char*>(p), std::size_t(end));
    out += "-01";
    return out;
}

bool startsWith(sqlite3_value* v, const char* prefix) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p && std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// Whether a posting's accounts count in its document's sum without the 500 and 017/018
// accounts, as kept::countedOf tells it: neither account empty (NULL) nor of those.
bool countedWith(sqlite3_value* debit, sqlite3_value* credit) {
    return debit && credit && sqlite3_value_type(debit) != SQLITE_NULL &&
           sqlite3_value_type(credit) != SQLITE_NULL && !startsWith(debit, "5") &&
           !startsWith(debit, "017") && !startsWith(debit, "018") && !startsWith(credit, "017") &&
           !startsWith(credit, "018");
}

}  // namespace

// The rows keep their documents and months, and their statement runs once, with the engine's
// rules off: as it writes each row the engine tells its key, document, organisation and month,
// the first codes it now holds and what it held of the months' keys and the amount the
// statement sets. What the rows were is then known as the reading before would have told it:
// where they are a few of their months' postings, what moved is added to the months from what
// they held and hold; else their months are counted whole, or rewritten as the statement
// rewrote every posting of them.
bool BulkRewrite::rewriteWatched(const std::vector<Set>& set, const QString& where,
                                 const db::Args& setArgs, const db::Args& whereArgs, unsigned level,
                                 bool accountsOnly) {
    struct Key {
        int column = -1;
        bool isKey = false;  // a months' key, else the amount
        bool noneIsZero = false;
        std::unordered_map<std::string, std::uint32_t> known;
        std::vector<db::Value> values;
    };
    struct Watch {
        int counter = -1;
        int organisation = -1;
        int date = -1;
        // With the accounts alone written, a document's sums are counted again only where a
        // row moved into or out of the sum without the 500 and 017/018 accounts.
        int debit = -1;
        int credit = -1;
        int codes[std::size(kept::kFirstCodes)] = {};
        bool wantCodes = false;
        bool wantCounters = false;
        std::vector<Key> keys;
        std::vector<std::int64_t> ids;
        std::vector<std::int64_t> counters;
        std::vector<std::int64_t> summed;  // those of them whose sums the rows moved
        std::vector<std::uint32_t> held;   // each row's values of the keys, by their number
        bool moved = false;                // a row left its month's row
        // The postings the months count: once the rows written are half of them, they cannot
        // be a few of their months' postings, and what they held is no longer kept.
        std::int64_t all = 0;
        bool keeping = true;
        std::int64_t counting = 0;
        std::set<std::pair<std::int64_t, std::string>> seen;
        std::pair<std::int64_t, std::string> last{-1, {}};
        std::unordered_map<std::int64_t, FirstCodes>* first = nullptr;
        // The document of the row before and its codes so far, which a later row of it leaves.
        std::int64_t lastCounter = 0;
        FirstCodes* lastFirst = nullptr;
        std::string month;
        std::string before;
        std::string after;
    } w;
    std::unordered_map<std::string, int> columns;
    bool ok = db_.forEachRow(u"SELECT cid, lower(name) FROM pragma_table_info('operab')", {},
                             [&](const db::StreamedRow& r) {
                                 columns.emplace(std::string(r.bytes(1)), int(r.integer(0)));
                             });
    const auto column = [&](const char* name) {
        const auto it = columns.find(name);
        return it == columns.end() ? -1 : it->second;
    };
    w.counter = column("counter");
    w.organisation = column("doc_c_org");
    w.date = column("doc_datdok");
    if (accountsOnly) {
        w.debit = column("schd");
        w.credit = column("schk");
        ok = ok && w.debit >= 0 && w.credit >= 0;
    }
    for (std::size_t i = 0; i < std::size(kept::kFirstCodes); ++i) {
        w.codes[i] = column(kept::kFirstCodes[i]);
        ok = ok && w.codes[i] >= 0;
    }
    ok = ok && w.counter >= 0 && w.organisation >= 0 && w.date >= 0;
    for (const auto& s : set) {
        const bool amount = isOneOf(s.column, {"sumop"});
        if (!amount && !isAmong(s.column, kept::kTurnoverKeys)) {
            continue;
        }
        Key k;
        k.column = column(bare(s.column).toLower().toUtf8().constData());
        k.isKey = !amount;
        k.noneIsZero = isOneOf(s.column, {"id_means"});
        ok = ok && k.column >= 0;
        w.keys.push_back(std::move(k));
    }
    const auto all = db_.scalar(u"SELECT coalesce(sum(n), 0) FROM operab_months");
    if (!ok || !all) {
        return false;
    }
    w.all = all->integer();
    // The first codes the statement gives, where it is the rewrite's first to write documents
    // and writes nothing else of them.
    w.wantCodes = level == Codes && documents_.empty() && parts_ == None;
    w.wantCounters = level != None;
    if (w.wantCodes) {
        firstCodes_.clear();
        w.first = &firstCodes_;
    }
    using Hook =
        void (*)(void*, sqlite3*, int, const char*, const char*, sqlite3_int64, sqlite3_int64);
    const Hook hook = [](void* data, sqlite3* h, int op, const char* schema, const char* table,
                         sqlite3_int64 id, sqlite3_int64) {
        auto& w = *static_cast<Watch*>(data);
        if (op != SQLITE_UPDATE || std::strcmp(table, "operab") != 0 ||
            std::strcmp(schema, "main") != 0) {
            return;
        }
        w.ids.push_back(id);
        w.keeping = w.keeping && std::int64_t(w.ids.size()) * 2 < w.all;
        // The row as it was is unpacked whole at its first reading: it is read only where what
        // the statement wrote is wanted. The document and month are not written here, and are
        // read from the row as it is.
        const bool unpack = w.debit >= 0 || (!w.keys.empty() && (w.keeping || !w.moved));
        const auto read = unpack ? &sqlite3_preupdate_old : &sqlite3_preupdate_new;
        sqlite3_value* v = nullptr;
        read(h, w.counter, &v);
        const bool ofDocument = v && sqlite3_value_type(v) != SQLITE_NULL;
        const std::int64_t counter = ofDocument ? sqlite3_value_int64(v) : 0;
        // A document's rows mostly come one after another: each run is told once.
        if (ofDocument && w.wantCounters) {
            bool sums = false;
            if (w.debit >= 0) {
                sqlite3_value* debit = nullptr;
                sqlite3_value* credit = nullptr;
                sqlite3_preupdate_old(h, w.debit, &debit);
                sqlite3_preupdate_old(h, w.credit, &credit);
                const bool before = countedWith(debit, credit);
                sqlite3_preupdate_new(h, w.debit, &debit);
                sqlite3_preupdate_new(h, w.credit, &credit);
                sums = before != countedWith(debit, credit);
            }
            auto& into = sums ? w.summed : w.counters;
            if (into.empty() || into.back() != counter) {
                into.push_back(counter);
            }
        }
        sqlite3_value* organisation = nullptr;
        sqlite3_value* date = nullptr;
        read(h, w.organisation, &organisation);
        read(h, w.date, &date);
        if (organisation && date && sqlite3_value_type(organisation) != SQLITE_NULL &&
            sqlite3_value_type(date) != SQLITE_NULL) {
            ++w.counting;
            const std::int64_t org = sqlite3_value_int64(organisation);
            const std::string_view month = monthOf(date, w.month);
            if (org != w.last.first || month != w.last.second) {
                w.last = {org, std::string(month)};
                w.seen.insert(w.last);
            }
        }
        for (Key& k : w.keys) {
            if (!unpack) {
                break;
            }
            sqlite3_value* old = nullptr;
            sqlite3_preupdate_old(h, k.column, &old);
            w.before.clear();
            if (old) {
                appendBytes(w.before, old, k.noneIsZero);
            }
            // Whether any row moved is all that is asked: once one has, what the others now
            // hold is not read.
            if (!w.moved && !k.isKey) {
                w.moved = true;
            } else if (!w.moved) {
                sqlite3_value* now = nullptr;
                sqlite3_preupdate_new(h, k.column, &now);
                w.after.clear();
                if (now) {
                    appendBytes(w.after, now, k.noneIsZero);
                }
                w.moved = w.before != w.after;
            }
            auto [it, made] = k.known.try_emplace(w.before, std::uint32_t(k.values.size()));
            if (made) {
                k.values.push_back(old ? valueOf(old) : db::Value());
            }
            w.held.push_back(it->second);
        }
        if (w.first && ofDocument &&
            !(w.lastFirst && w.lastCounter == counter && w.lastFirst->id < id)) {
            auto [it, made] = w.first->try_emplace(counter);
            w.lastCounter = counter;
            w.lastFirst = &it->second;
            if (made || id < it->second.id) {
                it->second.id = id;
                it->second.codes.clear();
                for (const int c : w.codes) {
                    sqlite3_value* now = nullptr;
                    sqlite3_preupdate_new(h, c, &now);
                    it->second.codes.push_back(now ? valueOf(now) : db::Value());
                }
            }
        }
    };
    sqlite3* h = db_.handle();
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_preupdate_hook(h, hook, &w);
    ok = db_.exec(
        QStringLiteral("UPDATE operab SET %1 WHERE %2").arg(assignments(set), condition(where)),
        joined(setArgs, whereArgs));
    sqlite3_preupdate_hook(h, nullptr, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    if (!ok || w.ids.empty()) {
        return ok;
    }
    if (w.wantCodes) {
        codesOf_ = statements_;
    }
    const unsigned unsummed = accountsOnly ? level & ~unsigned(Sums) : level;
    for (const std::int64_t counter : w.counters) {
        if (unsummed != None) {
            touchDocument(counter, unsummed);
        }
    }
    for (const std::int64_t counter : w.summed) {
        touchDocument(counter, level);
    }
    if (!w.moved) {
        return true;  // no row left its month's row: the months stay as they are
    }
    const QString list = jsonOf(w.seen);
    const auto held = postingsOfMonths(db_, list);
    if (!held) {
        return false;
    }
    const bool few = std::int64_t(w.ids.size()) * 2 < *held;
    if (!few) {
        if (w.counting == *held && onKeysAlone(set) && untouchedSoFar(w.seen)) {
            return rewriteMonths(set, setArgs, list);
        }
        months_.insert(w.seen.begin(), w.seen.end());
        return true;
    }
    // A few rows: their turnovers as they were and as they are, added to what moved.
    QString made = QStringLiteral("id INTEGER PRIMARY KEY");
    QString marks = QStringLiteral("?");
    for (std::size_t k = 0; k < w.keys.size(); ++k) {
        made += QStringLiteral(", o%1").arg(k);
        marks += QStringLiteral(", ?");
    }
    const QString chosen = scratch("held", made);
    if (failed_) {
        return false;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(chosen, marks);
    db::Args row;
    for (std::size_t i = 0; i < w.ids.size() && ok; ++i) {
        row.clear();
        row.push_back(static_cast<long long>(w.ids[i]));
        for (std::size_t k = 0; k < w.keys.size(); ++k) {
            row.push_back(w.keys[k].values[w.held[i * w.keys.size() + k]]);
        }
        ok = db_.exec(insert, row);
    }
    const auto was = [&](const char* name, const QString& otherwise) {
        for (std::size_t k = 0; k < w.keys.size(); ++k) {
            if (w.keys[k].column == column(name)) {
                return QStringLiteral("t.o%1").arg(k);
            }
        }
        return otherwise;
    };
    QStringList before{QStringLiteral("operab.doc_c_org"),
                       QStringLiteral("substr(operab.doc_datdok, 1, 7) || '-01'")};
    for (const char* key : kept::kTurnoverKeys) {
        const QString now = QStringLiteral("operab.") + QLatin1String(key);
        const QString then = was(key, now);
        before << (std::strcmp(key, "id_means") == 0 ? QStringLiteral("ifnull(%1, 0)").arg(then)
                                                     : then);
    }
    before << QStringLiteral("CAST(round(%1 * 100) AS INTEGER)")
                  .arg(was("sumop", QStringLiteral("operab.sumop")));
    const QString after = QStringLiteral(
                              "operab.doc_c_org, substr(operab.doc_datdok, 1, 7) || '-01', %1, "
                              "CAST(round(operab.sumop * 100) AS INTEGER)")
                              .arg(kept::turnoverKeys(QStringLiteral("operab")));
    const int second = 3 + int(std::size(kept::kTurnoverKeys));
    return ok && db_.forEachRow(QStringLiteral("SELECT %1, %2 FROM %3 t JOIN operab ON operab.id = "
                                               "t.id")
                                    .arg(before.join(QLatin1String(", ")), after, chosen),
                                {}, [&](const db::StreamedRow& r) {
                                    count(changes_, r, 0, -1);
                                    count(changes_, r, second, 1);
                                });
}
#endif

// A statement whose values are made of the months' keys alone (bar the type of means, which the
// months hold as 0 where a posting holds none), so that it gives a month's row what it gives
// each of its postings.
bool BulkRewrite::onKeysAlone(const std::vector<Set>& set) {
    static const char* const kWords[] = {"case",  "when",  "then",   "else",  "end",    "is",
                                         "null",  "not",   "and",    "or",    "in",     "like",
                                         "glob",  "trim",  "rtrim",  "ltrim", "substr", "replace",
                                         "upper", "lower", "length", "instr", "ifnull", "coalesce"};
    for (const auto& s : set) {
        if (!isAmong(s.column, kept::kTurnoverKeys)) {
            return false;
        }
        const QString v = s.value;
        for (int i = 0; i < v.size();) {
            const QChar c = v[i];
            if (c == QLatin1Char('\'')) {
                const int close = v.indexOf(QLatin1Char('\''), i + 1);
                if (close < 0) {
                    return false;
                }
                i = close + 1;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                while (j < v.size() && (v[j].isLetterOrNumber() || v[j] == QLatin1Char('_'))) {
                    ++j;
                }
                const QString word = v.mid(i, j - i);
                if (word.compare(QLatin1String("id_means"), Qt::CaseInsensitive) == 0 ||
                    (!isAmong(word, kept::kTurnoverKeys) && !isAmong(word, kWords))) {
                    return false;
                }
                i = j;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('.') || c == QLatin1Char('[') ||
                       c == QLatin1Char('`')) {
                return false;
            } else {
                ++i;
            }
        }
    }
    return true;
}

bool BulkRewrite::untouchedSoFar(const std::set<std::pair<std::int64_t, std::string>>& seen) const {
    for (const auto& m : seen) {
        if (months_.count(m)) {
            return false;
        }
    }
    for (const auto& [k, g] : changes_) {
        if (seen.count({g.values[0].integer(), g.values[1].text().toStdString()})) {
            return false;
        }
    }
    return true;
}

bool BulkRewrite::rewriteMonths(const std::vector<Set>& set, const db::Args& setArgs,
                                const QString& months) {
    // Each value with the marks it binds, in the order of the months' keys.
    std::vector<std::pair<QString, db::Args>> values;
    std::size_t next = 0;
    for (const auto& s : set) {
        int marks = 0;
        bool quoted = false;
        for (QChar c : s.value) {
            quoted = c == QLatin1Char('\'') ? !quoted : quoted;
            marks += !quoted && c == QLatin1Char('?');
        }
        db::Args own;
        for (int i = 0; i < marks && next < setArgs.size(); ++i) {
            own.push_back(setArgs[next++]);
        }
        values.emplace_back(s.value, own);
    }
    QStringList keys;
    db::Args args;
    for (const char* k : kept::kTurnoverKeys) {
        const QString key = QString::fromLatin1(k);
        QString expression = key;
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (bare(set[i].column).compare(key, Qt::CaseInsensitive) == 0) {
                expression = QStringLiteral("(%1)").arg(values[i].first);
                if (key == QLatin1String("id_means")) {
                    expression = QStringLiteral("ifnull(%1, 0)").arg(expression);
                }
                args.insert(args.end(), values[i].second.begin(), values[i].second.end());
            }
        }
        keys << expression;
    }
    const QString rows = QStringLiteral(
        "SELECT k.rowid FROM json_each(?) j JOIN operab_months k ON k.doc_c_org = "
        "json_extract(j.value, '$[0]') AND k.month = json_extract(j.value, '$[1]')");
    args.push_back(months);
    std::vector<db::Args> made;
    bool ok = db_.forEachRow(QStringLiteral("SELECT doc_c_org, month, %1, kop, n FROM "
                                            "operab_months WHERE rowid IN (%2)")
                                 .arg(keys.join(QLatin1String(", ")), rows),
                             args, [&](const db::StreamedRow& r) {
                                 db::Args row;
                                 for (int i = 0; i < r.columnCount(); ++i) {
                                     row.push_back(r.value(i));
                                 }
                                 made.push_back(std::move(row));
                             });
    ok = ok && db_.exec(QStringLiteral("DELETE FROM operab_months WHERE rowid IN (%1)").arg(rows),
                        {months});
    const QString upsert =
        QStringLiteral(
            "INSERT INTO operab_months (doc_c_org, month, %1, kop, n) VALUES (%2?, ?) "
            "ON CONFLICT (doc_c_org, month, %1) DO UPDATE SET kop = kop + "
            "excluded.kop, n = n + excluded.n")
            .arg(kept::turnoverKeys({}),
                 QStringLiteral("?, ").repeated(int(std::size(kept::kTurnoverKeys)) + 2));
    for (const db::Args& row : made) {
        ok = ok && db_.exec(upsert, row);
    }
    return ok;
}

bool BulkRewrite::documents(const std::vector<Set>& set, const QString& where,
                            const db::Args& setArgs, const db::Args& whereArgs) {
    if (!active_ || failed_) {
        return false;
    }
    ++statements_;
    bool shown = false;
    bool months = false;
    bool renumbered = false;
    for (const auto& s : set) {
        shown = shown || isAmong(s.column, kept::kShownFields);
        months = months || isOneOf(s.column, {"counter", "c_org", "datdok"});
        renumbered = renumbered || isOneOf(s.column, {"counter"});
    }
    const QString update =
        QStringLiteral("UPDATE documents SET %1 WHERE %2").arg(assignments(set), condition(where));
    const db::Args args = joined(setArgs, whereArgs);
    if (!held_ || (!shown && !months && !renumbered)) {
        const bool ok = db_.exec(update, args);
        failed_ = failed_ || !ok;
        return ok;
    }
    const unsigned level = Fields | (renumbered ? Rows : None);
    bool ok = true;
    if (renumbered) {
        // The rows of the keys the documents leave go.
        ok = readTouched(QStringLiteral("SELECT counter, NULL, NULL FROM documents WHERE %1")
                             .arg(condition(where)),
                         whereArgs, level, false);
    }
    if (months) {
        // The months the documents' postings leave.
        ok = ok && readTouched(QStringLiteral("SELECT o.counter, o.doc_c_org, "
                                              "substr(o.doc_datdok, 1, 7) || '-01' FROM operab o "
                                              "WHERE o.counter IN (SELECT counter FROM documents "
                                              "WHERE %1)")
                                   .arg(condition(where)),
                               whereArgs, level, true);
    }
    std::vector<std::int64_t> written;
    ok = ok && db_.forEachRow(update + QStringLiteral(" RETURNING counter"), args,
                              [&](const db::StreamedRow& r) {
                                  written.push_back(r.integer(0));
                                  touchDocument(r.integer(0), level);
                              });
    if (ok && months && !written.empty()) {
        // ... and the months they reach, once the rules have copied the keys onto them.
        ok = readTouched(QStringLiteral("SELECT o.counter, o.doc_c_org, substr(o.doc_datdok, 1, "
                                        "7) || '-01' FROM operab o WHERE o.counter IN (SELECT "
                                        "value FROM json_each(?))"),
                         {jsonOf(written)}, level, true);
    }
    failed_ = failed_ || !ok;
    return ok;
}

bool BulkRewrite::refreshJournal() {
    if (documents_.empty() || parts_ == None) {
        return true;
    }
    if (parts_ == Codes && codesOf_ != 0 && codesOf_ == statements_) {
        return refreshFirstCodes();
    }
    std::vector<std::int64_t> keys(documents_.begin(), documents_.end());
    std::sort(keys.begin(), keys.end());
    const QString t = scratch("documents", QStringLiteral("counter INTEGER PRIMARY KEY"));
    if (failed_ ||
        !db_.exec(QStringLiteral("INSERT INTO %1 (counter) SELECT value FROM json_each(?)").arg(t),
                  {jsonOf(keys)})) {
        return false;
    }
    const QString ofTouched = QStringLiteral("SELECT counter FROM %1").arg(t);
    bool ok = true;
    if (parts_ & Rows) {
        // The rows of documents gone or renumbered away leave; those of documents new to the
        // journal come whole.
        ok = db_.exec(QStringLiteral("DELETE FROM documents_journal WHERE counter IN (%1) AND "
                                     "counter NOT IN (SELECT counter FROM documents)")
                          .arg(ofTouched)) &&
             db_.exec(kept::journalRowsOf(
                 QStringLiteral("d.counter IN (%1) AND d.counter NOT IN (SELECT counter FROM "
                                "documents_journal)")
                     .arg(ofTouched)));
    }
    // Each statement writes a row only where a value differs, so that an unchanged row keeps
    // its place in the journal's index.
    if (ok && (parts_ & (Fields | Rows))) {
        QString fields;
        QString differ;
        for (const char* field : kept::kShownFields) {
            const QString f = QString::fromLatin1(field);
            fields += (fields.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QStringLiteral("%1 = d.%1").arg(f);
            differ += QStringLiteral(" OR documents_journal.%1 IS NOT d.%1").arg(f);
        }
        ok = db_.exec(QStringLiteral("UPDATE documents_journal SET %1 FROM documents d WHERE "
                                     "d.counter = documents_journal.counter AND "
                                     "documents_journal.counter IN (%2) AND (0%3)")
                          .arg(fields, ofTouched, differ));
    }
    if (ok && (parts_ & (Sums | Rows))) {
        // The sums of every touched document in one pass over the operations' index, in the
        // documents' order, with the arithmetic of the rules.
        const QString units = kept::unitsOf(QStringLiteral("o"));
        const QString counted = kept::countedOf(QStringLiteral("o"));
        ok = db_.exec(
            QStringLiteral(
                "UPDATE documents_journal SET sumdok = n.sumdok, sumdok_no500 = n.sumdok_no500 "
                "FROM (SELECT t.counter AS counter, CASE WHEN count(o.sumop) > 0 THEN total(%1) "
                "/ 100.0 END AS sumdok, CASE WHEN count(CASE WHEN %2 THEN o.sumop END) > 0 THEN "
                "total(CASE WHEN %2 THEN %1 END) / 100.0 END AS sumdok_no500 FROM %3 t LEFT JOIN "
                "operab o ON o.counter = t.counter GROUP BY t.counter) AS n WHERE "
                "documents_journal.counter = n.counter AND (documents_journal.sumdok IS NOT "
                "n.sumdok OR documents_journal.sumdok_no500 IS NOT n.sumdok_no500)")
                .arg(units, counted, t));
    }
    if (!ok || !(parts_ & (Codes | First | Rows))) {
        return ok;
    }
    const JournalCodesSql sql = journalCodesSql(QStringLiteral("f"));
    return db_.exec(QStringLiteral("UPDATE documents_journal SET %1 FROM (SELECT t.counter AS "
                                   "counter%2 FROM %3 t LEFT JOIN operab f ON f.id = (SELECT "
                                   "min(x.id) FROM operab x WHERE x.counter = t.counter)) AS n "
                                   "WHERE documents_journal.counter = n.counter AND (0%4)")
                        .arg(sql.set, sql.selected, t, sql.differ));
}

// The journal rows of the documents whose first operation the one statement wrote, from the
// codes read as it picked the rows: the operations themselves are not read again.
bool BulkRewrite::refreshFirstCodes() {
    const QString t = scratch("first", QStringLiteral("counter INTEGER PRIMARY KEY, id INTEGER, "
                                                      "kspad, kodad, kspak, kodak"));
    if (failed_) {
        return false;
    }
    // Several documents to a statement; a code held as bytes (which the writer does not bind)
    // goes in a statement of its own.
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(t);
    db::RowWriter rows(db_, t.mid(int(std::strlen("temp."))), 6);
    // Written in the order of their key, each row lands at the end of the table.
    std::vector<std::int64_t> order;
    order.reserve(firstCodes_.size());
    for (const auto& entry : firstCodes_) {
        order.push_back(entry.first);
    }
    std::sort(order.begin(), order.end());
    for (const std::int64_t counter : order) {
        const FirstCodes& first = firstCodes_.at(counter);
        if (std::any_of(first.codes.begin(), first.codes.end(),
                        [](const db::Value& v) { return v.isBlob(); })) {
            db::Args row{counter, first.id};
            row.insert(row.end(), first.codes.begin(), first.codes.end());
            if (!db_.exec(insert, row)) {
                return false;
            }
            continue;
        }
        rows.setInteger(0, counter);
        rows.setInteger(1, first.id);
        for (std::size_t i = 0; i < first.codes.size() && i < 4; ++i) {
            const db::Value& v = first.codes[i];
            const int column = int(i) + 2;
            if (v.isInteger()) {
                rows.setInteger(column, v.integer());
            } else if (v.isReal()) {
                rows.setReal(column, v.real());
            } else if (v.isText()) {
                rows.setText(column, QStringView(std::get<QString>(v.storage())));
            }
        }
        if (!rows.next()) {
            return false;
        }
    }
    if (!rows.finish()) {
        return false;
    }
    const JournalCodesSql sql = journalCodesSql(QStringLiteral("t"));
    return db_.exec(QStringLiteral("UPDATE documents_journal SET %1 FROM (SELECT t.counter AS "
                                   "counter%2 FROM %3 t WHERE t.id = (SELECT min(x.id) FROM operab "
                                   "x WHERE x.counter = t.counter)) AS n WHERE "
                                   "documents_journal.counter = n.counter AND (0%4)")
                        .arg(sql.set, sql.selected, t, sql.differ));
}

bool BulkRewrite::refreshMonths() {
    if (months_.empty()) {
        return true;
    }
    bool plain = true;
    for (const auto& m : months_) {
        plain = plain && isPlainMonth(m.second);
    }
    const QString m =
        scratch("months", QStringLiteral("org INTEGER, month TEXT, PRIMARY KEY (org, month)"));
    if (failed_ || !db_.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (org, month) SELECT "
                                            "json_extract(value, '$[0]'), json_extract(value, "
                                            "'$[1]') FROM json_each(?)")
                                 .arg(m),
                             {jsonOf(months_)})) {
        return false;
    }
    const QString held = QStringLiteral(
                             "SELECT k.rowid FROM %1 t JOIN operab_months k ON k.doc_c_org = "
                             "t.org AND k.month = t.month")
                             .arg(m);
    const auto all = db_.scalar(u"SELECT coalesce(sum(n), 0) FROM operab_months");
    const auto touched = db_.scalar(
        QStringLiteral("SELECT coalesce(sum(n), 0) FROM operab_months WHERE rowid IN (%1)")
            .arg(held));
    if (!all || !touched) {
        return false;
    }
    const QString inMonths =
        QStringLiteral(
            "(doc_c_org, substr(doc_datdok, 1, 7) || '-01') IN (SELECT org, month "
            "FROM %1)")
            .arg(m);
    const bool byDocuments = plain && touched->integer() * kByDocumentsShare < all->integer();
    const QString which = byDocuments
                              ? QStringLiteral(
                                    "counter IN (SELECT d.counter FROM %1 t JOIN documents d ON "
                                    "d.c_org = t.org AND d.datdok >= t.month AND d.datdok < "
                                    "date(t.month, '+1 month')) AND %2")
                                    .arg(m, inMonths)
                              : inMonths;
    if (!db_.exec(QStringLiteral("DELETE FROM operab_months WHERE rowid IN (%1)").arg(held))) {
        return false;
    }
    // The months are summed here rather than by GROUP BY: most postings of a month share
    // their keys, and a sort compares every one of the 25 columns of such rows again and again.
    Groups groups;
    const bool read = db_.forEachRow(
        QStringLiteral("SELECT doc_c_org, substr(doc_datdok, 1, 7) || '-01', %1, "
                       "CAST(round(sumop * 100) AS INTEGER) FROM operab WHERE doc_c_org IS NOT "
                       "NULL AND doc_datdok IS NOT NULL AND %2")
            .arg(kept::turnoverKeys(QStringLiteral("operab")), which),
        {}, [&](const db::StreamedRow& r) { count(groups, r, 0, 1); });
    if (!read) {
        return false;
    }
    constexpr int kKeys = int(std::size(kept::kTurnoverKeys)) + 2;
    const QString insert =
        QStringLiteral(
            "INSERT INTO operab_months (doc_c_org, month, %1, kop, n) VALUES (%2?, ?) "
            "ON CONFLICT (doc_c_org, month, %1) DO UPDATE SET kop = kop + "
            "excluded.kop, n = n + excluded.n")
            .arg(kept::turnoverKeys({}), QStringLiteral("?, ").repeated(kKeys));
    for (auto& [k, g] : groups) {
        g.values.push_back(g.kop);
        g.values.push_back(g.n);
        if (!db_.exec(insert, g.values)) {
            return false;
        }
    }
    return true;
}

bool BulkRewrite::count(Groups& into, const db::StreamedRow& r, int first, int sign) {
    constexpr int kKeys = int(std::size(kept::kTurnoverKeys)) + 2;  // and organisation, month
    if (r.type(first) == db::StreamedRow::Type::Null ||
        r.type(first + 1) == db::StreamedRow::Type::Null) {
        return false;  // a posting without its document counts nowhere
    }
    // Grouped by the values as stored; those the code-page collation takes for one (trailing
    // blanks) meet in the upsert, as they would in the table's key.
    thread_local std::string key;
    key.clear();
    for (int i = 0; i < kKeys; ++i) {
        // The organisation and the type of means are numbers; every other key is text, as the
        // affinity of its column stores anything written there.
        const bool number = i == 0 || i == kKeys - 1;
        const auto type = number ? r.type(first + i) : db::StreamedRow::Type::Text;
        std::string_view bytes;
        std::int64_t whole = 0;
        if (type == db::StreamedRow::Type::Integer) {
            whole = r.integer(first + i);
            bytes = std::string_view(reinterpret_cast<const char*>(&whole), sizeof whole);
        } else {
            bytes = number ? r.bytes(first + i) : r.text(first + i);
        }
        key.push_back(char('0' + int(type)));
        const std::uint32_t size = std::uint32_t(bytes.size());
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key.append(bytes);
    }
    auto [it, made] = into.try_emplace(key);
    if (made) {
        it->second.values.reserve(kKeys + 2);
        for (int i = 0; i < kKeys; ++i) {
            it->second.values.push_back(r.value(first + i));
        }
    }
    it->second.kop += sign * r.integer(first + kKeys);
    it->second.n += sign;
    return true;
}

bool BulkRewrite::applyChanges() {
    constexpr int kKeys = int(std::size(kept::kTurnoverKeys)) + 2;
    const QString upsert =
        QStringLiteral(
            "INSERT INTO operab_months (doc_c_org, month, %1, kop, n) VALUES (%2?, ?) "
            "ON CONFLICT (doc_c_org, month, %1) DO UPDATE SET kop = kop + "
            "excluded.kop, n = n + excluded.n")
            .arg(kept::turnoverKeys({}), QStringLiteral("?, ").repeated(kKeys));
    bool any = false;
    for (auto& [k, g] : changes_) {
        if ((g.kop == 0 && g.n == 0) ||
            months_.count({g.values[0].integer(), g.values[1].text().toStdString()})) {
            continue;  // nothing moved, or the month was counted whole
        }
        g.values.push_back(g.kop);
        g.values.push_back(g.n);
        if (!db_.exec(upsert, g.values)) {
            return false;
        }
        any = true;
    }
    return !any || db_.exec(u"DELETE FROM operab_months WHERE n = 0");
}

bool BulkRewrite::commit() {
    if (!active_) {
        return false;
    }
    bool ok = !failed_ && refreshJournal();
    ok = ok && refreshMonths() && applyChanges();
    for (const QString& name : scratches_) {
        ok = ok && db_.exec(QStringLiteral("DROP TABLE temp.%1").arg(name));
    }
    ok = ok &&
         (!held_ ||
          db_.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kept::kGuardTable)))) &&
         tx_.commit();
    if (!ok) {
        tx_.rollback();
    }
    active_ = false;
    return ok;
}

bool rewritePostings(db::Database& db, const std::vector<BulkRewrite::Set>& set,
                     const QString& where, const db::Args& setArgs, const db::Args& whereArgs,
                     const BulkRewrite::Among& among) {
    BulkRewrite bulk(db);
    return bulk.postings(set, where, setArgs, whereArgs, among) && bulk.commit();
}

}  // namespace vorn::shell::schema
