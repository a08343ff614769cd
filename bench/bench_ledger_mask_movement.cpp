// The December movement on 201 11 000 on both sides, by sections, over a year of postings (a
// million by default), beside the bare indexed aggregate of its closing figure: the stored
// balance and the postings of the year on the group's two sides. The two run in turn over
// several rounds and must give the same closing difference.
//   build/bin/bench_ledger_mask_movement [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/mask_movement.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2023;

bool fill(db::Database& db, long long postings) {
    // Three postings a document, a date spread over the year, four pairs of which two touch
    // the account.
    return db.exec(u"INSERT INTO viddokb (kod, viddok, imdok) VALUES ('38', 'БС', 'Справка')") &&
           db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk) VALUES "
               u"(?, ?, '2', '201 11 510', 500000, 0)",
               {kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok) "
               u"SELECT i + 1, ?, date(?, '+' || (i * 7919 % 365) || ' days'), '38', i FROM n",
               {(postings + 2) / 3, kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, cstat, "
               u"vrash) SELECT i / 3 + 1, "
               u"CASE i % 4 WHEN 0 THEN '201 11 510' WHEN 1 THEN '302 11 830' "
               u"WHEN 2 THEN '401 20 211' ELSE '105 36 340' END, "
               u"CASE i % 4 WHEN 0 THEN '401 10 172' WHEN 1 THEN '201 11 510' "
               u"WHEN 2 THEN '302 11 730' ELSE '302 34 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '0702', '0210070590', '244' FROM n",
               {postings});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long postings = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !fill(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    ledger::MovementChoice choice;
    choice.debitMask = choice.creditMask = QStringLiteral("201 11 000");
    choice.from = QDate(kYear, 12, 1);
    choice.to = QDate(kYear, 12, 31);
    choice.balanceDate = QDate(kYear, 1, 1);
    choice.organisation = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {kOrg}};
    };
    choice.kinds = {QStringLiteral("2")};
    choice.scheme = ledger::MovementScheme::BySections;
    std::size_t rows = 0;
    auto statement = [&]() -> std::int64_t {
        const auto s = ledger::maskMovement(*db, choice);
        if (!s || s->rows.empty()) {
            return -1;
        }
        rows = s->rows.size();
        return s->rows.back().razn.units();
    };
    auto bare = [&]() -> std::int64_t {
        auto side = [&](const char* column) {
            const QString sql = QStringLiteral(
                                    "SELECT coalesce(vsum(o.sumop), 0) FROM operab o CROSS JOIN "
                                    "documents d WHERE o.%1 >= '201 11' AND o.%1 < '201 12' AND "
                                    "o.vidb = '2' AND d.counter = o.counter AND d.c_org = ? AND "
                                    "d.datdok >= ? AND d.datdok <= ?")
                                    .arg(QLatin1String(column));
            return db->scalar(sql, {kOrg, choice.balanceDate, choice.to})->money().units();
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND sch >= '201 11' AND sch < '201 12' AND vidb = '2'",
                  {kOrg, choice.balanceDate})
                ->money()
                .units();
        return stored + side("schd") - side("schk");
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, statement, bare);
    std::printf("%lld postings; closing difference %lld kopecks; %zu rows in the statement\n",
                postings, (long long)runs.result, rows);
    bench::print("the December movement on 201 11 000", "statement", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
