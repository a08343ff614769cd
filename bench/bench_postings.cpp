// 100,000 postings written in one transaction and summed by account, through our
// database layer and through the raw engine API in the same run.
//   scripts/bench   (or build/bin/bench_postings)

#include "platform/db/database.h"
#include "platform/db/functions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace vorn;
using namespace vorn::db;

namespace {

constexpr int kRows = 100'000;
const char* kAccounts[] = {"401 20 211", "302 11 730", "201 11 510", "401 10 172", "302 21 830",
                           "206 31 560", "303 02 730", "401 20 272", "209 30 560", "304 05 221"};

TableDef postings() {
    return TableDef{QStringLiteral("operab"),
                    {col::Auto("id"), col::I("counter"), col::C("schd", 10), col::C("schk", 10),
                     col::B("sumop", 2), col::C("kodad", 10), col::C("kodak", 10), col::C("vidb", 2)},
                    {{"operab_schd", {"schd"}}, {"operab_counter", {"counter"}}}};
}

struct Posting {
    int counter;
    const char* schd;
    const char* schk;
    std::int64_t kopecks;
};

std::vector<Posting> makePostings() {
    std::mt19937 rng(7);
    std::vector<Posting> out;
    for (int i = 0; i < kRows; ++i) {
        out.push_back({i / 3, kAccounts[rng() % 10], kAccounts[rng() % 10], std::int64_t(rng() % 10'000'000)});
    }
    return out;
}

double ours(const QString& folder, const std::vector<Posting>& rows, std::int64_t* total) {
    Catalog catalog;
    catalog.add(postings());
    auto db = Database::open(folder);
    db->setCatalog(&catalog);
    catalog.createMissing(*db);
    QElapsedTimer t;
    t.start();
    {
        Transaction tx(*db);
        TableWriter w(*db, "operab", {"counter", "schd", "schk", "sumop", "kodad", "kodak", "vidb"});
        for (const auto& p : rows) {
            w.insert({p.counter, p.schd, p.schk, Money::fromUnits(p.kopecks), "1234", "", "4"});
        }
        tx.commit();
    }
    auto sums = db->query(u"SELECT schd, vsum(sumop) FROM operab GROUP BY schd");
    double seconds = t.nsecsElapsed() / 1e9;
    *total = 0;
    for (auto r : *sums) {
        *total += r[1].money().units();
    }
    return seconds;
}

double raw(const QString& folder, const std::vector<Posting>& rows, std::int64_t* total) {
    sqlite3* h = nullptr;
    QByteArray path = (folder + "/kestro-2011.db").toUtf8();
    sqlite3_open(path.constData(), &h);
    registerFunctions(h);
    QByteArray ddl = postings().createSql().toUtf8();
    sqlite3_exec(h, ddl.constData(), nullptr, nullptr, nullptr);
    for (const auto& ix : postings().indexSql()) {
        sqlite3_exec(h, ix.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    QElapsedTimer t;
    t.start();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO operab (counter, schd, schk, sumop, kodad, kodak, vidb) "
                       "VALUES (?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (const auto& p : rows) {
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, p.counter);
        sqlite3_bind_text(st, 2, p.schd, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, p.schk, -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, double(p.kopecks) / 100.0);
        sqlite3_bind_text(st, 5, "1234", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, "4", -1, SQLITE_STATIC);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, "SELECT schd, vsum(sumop) FROM operab GROUP BY schd", -1, &st, nullptr);
    *total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        *total += std::llround(sqlite3_column_double(st, 1) * 100);
    }
    sqlite3_finalize(st);
    double seconds = t.nsecsElapsed() / 1e9;
    sqlite3_close(h);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto rows = makePostings();
    std::int64_t totalOurs = 0, totalRaw = 0;
    double tRaw = 1e9, tOurs = 1e9;
    // Alternate the two, three rounds each, and keep the best time of each.
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir a, b;
        tRaw = std::min(tRaw, raw(b.path(), rows, &totalRaw));
        tOurs = std::min(tOurs, ours(a.path(), rows, &totalOurs));
    }
    std::printf("postings: %d written in one transaction, then summed by account\n", kRows);
    std::printf("  raw engine API : %10.0f rows/s\n", kRows / tRaw);
    std::printf("  platform/db    : %10.0f rows/s  (%.2f x the raw time)\n", kRows / tOurs, tOurs / tRaw);
    std::printf("  totals agree   : %s\n", totalOurs == totalRaw ? "yes" : "NO");
    return totalOurs == totalRaw ? 0 : 1;
}
