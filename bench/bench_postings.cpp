// Postings and their documents written into the catalog's own tables, with every index the
// catalog gives them, in one transaction: through our database layer and through the raw
// engine API. Then the totals of a million postings by account, through the layer, beside
// the bare aggregate over the same index through the engine. The two sides of each pair run
// in turn over several rounds and must give the same totals per account.
//   scripts/bench   (or build/bin/bench_postings [--postings N] [--totals M] [--rounds R])

#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/functions.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

using namespace vorn;
using namespace vorn::db;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2023;
const char* kAccounts[] = {"401 20 211", "302 11 730", "201 11 510", "401 10 172", "302 21 830",
                           "206 31 560", "303 02 730", "401 20 272", "209 30 560", "304 05 221",
                           "105 36 340", "101 34 410", "401 20 241", "205 31 560", "502 11 226",
                           "502 12 226", "210 02 180", "303 05 730", "206 26 560", "401 30 000"};
const char* kKinds[] = {"2", "2", "2", "4", "5"};
const QStringList kDocumentColumns = {"c_org", "datdok", "koddok", "numdok"};
const QStringList kPostingColumns = {"counter", "sumop", "schd", "schk", "vidb", "kodad", "stat"};

// One posting as both sides write it, with its document when it opens one.
struct Posting {
    bool opensDocument;
    QDate date;
    std::int64_t kopecks;
    const char* schd;
    const char* schk;
    const char* vidb;
};

std::vector<Posting> makePostings(int n) {
    std::mt19937 rng(7);
    std::vector<Posting> out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        out.push_back({i % 3 == 0, QDate(kYear, 1, 1).addDays(int(rng() % 365)),
                       std::int64_t(rng() % 10'000'000), kAccounts[rng() % std::size(kAccounts)],
                       kAccounts[rng() % std::size(kAccounts)], kKinds[rng() % std::size(kKinds)]});
    }
    return out;
}

// Totals in kopecks by what a statement groups by, the first columns joined by a slash.
using Totals = std::map<QString, std::int64_t>;

Totals totalsOf(const Rows& rows) {
    Totals out;
    const int amount = int(rows.columns.size()) - 1;
    for (const auto& row : rows.data) {
        QStringList key;
        for (int c = 0; c < amount; ++c) {
            key << row[std::size_t(c)].text();
        }
        out[key.join(u'/')] += row[std::size_t(amount)].money().units();
    }
    return out;
}

Totals totalsOf(sqlite3* h, const char* sql) {
    Totals out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    const int amount = sqlite3_column_count(st) - 1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList key;
        for (int c = 0; c < amount; ++c) {
            key << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        }
        out[key.join(u'/')] += std::llround(sqlite3_column_double(st, amount) * 100);
    }
    sqlite3_finalize(st);
    return out;
}

const char* kDebitTotals = "SELECT schd, vsum(sumop) FROM operab GROUP BY schd";
const char* kCreditTotals = "SELECT schk, vsum(sumop) FROM operab GROUP BY schk";

Totals bothSides(sqlite3* h) {
    Totals t = totalsOf(h, kDebitTotals);
    for (const auto& [k, v] : totalsOf(h, kCreditTotals)) {
        t[QStringLiteral("K ") + k] = v;
    }
    return t;
}

bool createTables(sqlite3* h) {
    bool ok = true;
    for (const char* table : {"documents", "operab"}) {
        const TableDef* def = shell::schema::catalog().find(QString::fromLatin1(table));
        QStringList sql = {def->createSql()};
        sql += def->indexSql();
        for (const auto& s : sql) {
            ok = ok && sqlite3_exec(h, s.toUtf8().constData(), nullptr, nullptr, nullptr) == 0;
        }
    }
    return ok;
}

// Through the layer, as an import writes: a transaction and a prepared writer per table, the
// values shaped by the catalog.
Totals writeOurs(const std::vector<Posting>& postings, bench::Stopwatch& watch) {
    QTemporaryDir dir;
    auto db = Database::open(dir.path());
    db->setCatalog(&shell::schema::catalog());
    createTables(db->handle());
    watch.start();  // on both sides once the tables are made
    {
        Transaction tx(*db);
        TableWriter docs(*db, "documents", kDocumentColumns);
        TableWriter ops(*db, "operab", kPostingColumns);
        long long counter = 0;
        for (const auto& p : postings) {
            if (p.opensDocument) {
                docs.insert({kOrg, p.date, "01", QString::number(++counter)});
            }
            ops.insert(
                {counter, Money::fromUnits(p.kopecks), p.schd, p.schk, p.vidb, "1234", "225"});
        }
        tx.commit();
    }
    watch.stop();
    return bothSides(db->handle());
}

// Through the engine: the same statements prepared once, the same values bound as they are
// stored.
Totals writeRaw(const std::vector<Posting>& postings, bench::Stopwatch& watch) {
    QTemporaryDir dir;
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath("kestro-2011.db")).constData(), &h);
    registerFunctions(h);
    sqlite3_exec(h, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    createTables(h);
    watch.start();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* docs = nullptr;
    sqlite3_stmt* ops = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO documents (c_org, datdok, koddok, numdok) VALUES (?, ?, ?, ?)",
                       -1, &docs, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO operab (counter, sumop, schd, schk, vidb, kodad, stat) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &ops, nullptr);
    long long counter = 0;
    for (const auto& p : postings) {
        if (p.opensDocument) {
            const QByteArray date = p.date.toString(Qt::ISODate).toUtf8();
            const QByteArray number = QByteArray::number(++counter);
            sqlite3_reset(docs);
            sqlite3_bind_int(docs, 1, kOrg);
            sqlite3_bind_text(docs, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(docs, 3, "01", 2, SQLITE_STATIC);
            sqlite3_bind_text(docs, 4, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_step(docs);
        }
        sqlite3_reset(ops);
        sqlite3_bind_int64(ops, 1, counter);
        sqlite3_bind_double(ops, 2, double(p.kopecks) / 100.0);
        sqlite3_bind_text(ops, 3, p.schd, -1, SQLITE_STATIC);
        sqlite3_bind_text(ops, 4, p.schk, -1, SQLITE_STATIC);
        sqlite3_bind_text(ops, 5, p.vidb, -1, SQLITE_STATIC);
        sqlite3_bind_text(ops, 6, "1234", -1, SQLITE_STATIC);
        sqlite3_bind_text(ops, 7, "225", -1, SQLITE_STATIC);
        sqlite3_step(ops);
    }
    sqlite3_finalize(docs);
    sqlite3_finalize(ops);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    watch.stop();
    Totals t = bothSides(h);
    sqlite3_close(h);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int written = int(bench::option(argc, argv, "--postings", 200'000));
    const int summed = int(bench::option(argc, argv, "--totals", 1'000'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    bool agree = true;

    {
        const auto postings = makePostings(written);
        auto r = bench::alternate<Totals>(
            rounds, [&](bench::Stopwatch& w) { return writeOurs(postings, w); },
            [&](bench::Stopwatch& w) { return writeRaw(postings, w); });
        const QString what =
            QStringLiteral("%1 postings with their documents written in one transaction")
                .arg(written);
        bench::print(qPrintable(what), "platform/db", "raw engine API", r);
        std::printf("  %.0f postings/s through platform/db, %.0f through the engine\n",
                    written / bench::median(r.ours), written / bench::median(r.theirs));
        agree = agree && r.agree;
    }

    QTemporaryDir dir;
    auto db = Database::open(dir.path());
    db->setCatalog(&shell::schema::catalog());
    {
        QElapsedTimer t;
        t.start();
        createTables(db->handle());
        Transaction tx(*db);
        TableWriter docs(*db, "documents", kDocumentColumns);
        TableWriter ops(*db, "operab", kPostingColumns);
        long long counter = 0;
        for (const auto& p : makePostings(summed)) {
            if (p.opensDocument) {
                docs.insert({kOrg, p.date, "01", QString::number(++counter)});
            }
            ops.insert(
                {counter, Money::fromUnits(p.kopecks), p.schd, p.schk, p.vidb, "1234", "225"});
        }
        tx.commit();
        std::printf("%d postings of one organisation's year written in %.1f s\n", summed,
                    t.nsecsElapsed() / 1e9);
    }
    sqlite3* h = db->handle();
    // The bare aggregate: every posting of the database over the account's index, which here
    // are the postings of the one organisation and year.
    const char* bare = "SELECT schd, vidb, vsum(sumop) FROM operab GROUP BY schd, vidb";
    {
        auto r = bench::alternate<Totals>(
            rounds,
            [&] {
                Totals t = totalsOf(*db->query(QString::fromLatin1(kDebitTotals)));
                for (const auto& [k, v] :
                     totalsOf(*db->query(QString::fromLatin1(kCreditTotals)))) {
                    t[QStringLiteral("K ") + k] = v;
                }
                return t;
            },
            [&] { return bothSides(h); });
        bench::print("the totals of every debit and credit account", "platform/db",
                     "bare indexed aggregate, raw engine", r);
        agree = agree && r.agree;
    }
    {
        // As the ledger asks: the organisation's year through each posting's document.
        const QString year = QStringLiteral(
            "SELECT o.schd, o.vidb, vsum(o.sumop) FROM operab o CROSS JOIN documents d "
            "WHERE d.counter = o.counter AND d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? "
            "GROUP BY o.schd, o.vidb");
        auto r = bench::alternate<Totals>(
            rounds,
            [&] {
                return totalsOf(*db->query(year, {kOrg, QDate(kYear, 1, 1), QDate(kYear, 12, 31)}));
            },
            [&] { return totalsOf(h, bare); });
        bench::print("the year's totals of an organisation by debit account and budget kind",
                     "platform/db, through the documents", "bare indexed aggregate, raw engine", r);
        agree = agree && r.agree;
    }
    {
        // What the totals cost before the index carried the amount: the account's index alone.
        sqlite3_exec(h, "CREATE INDEX account_alone ON operab (schd)", nullptr, nullptr, nullptr);
        auto r = bench::alternate<Totals>(
            rounds,
            [&] {
                return totalsOf(
                    h,
                    "SELECT schd, vsum(sumop) FROM operab INDEXED BY account_alone GROUP BY schd");
            },
            [&] { return totalsOf(h, kDebitTotals); });
        bench::print("the totals by debit account, raw engine", "over the account's index alone",
                     "over the covering index", r);
        agree = agree && r.agree;
    }
    return agree ? 0 : 1;
}
