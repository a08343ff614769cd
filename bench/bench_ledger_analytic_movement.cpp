// The year's movement on 205 00 000 by analytic items over a year of postings (a million by
// default, a quarter of them on the items of 205), beside the bare indexed aggregate of its
// closing figure: the stored balances and the year's postings on the account's two sides. The
// two run in turn over several rounds and must give the same closing difference.
//   build/bin/bench_ledger_analytic_movement [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/analytic_movement.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// Half the posting pairs touch an item of 205 21, on either side; two hundred items with their
// names and stored balances.
bool itemPostings(db::Database& db, long long postings) {
    return bench::ledgerDocuments(db, postings) &&
           db.exec(u"INSERT INTO spanalb (c_org, kod, im) VALUES (?, '03', 'Контрагенты')",
                   {kOrg}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 200) "
               u"INSERT INTO analb (c_an, kodan, im) SELECT 1, printf('%03d', i), "
               u"'Контрагент ' || (199 - i) FROM n") &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 200) "
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk, an, kodan) "
               u"SELECT ?, ?, '2', '205 21 561', i * 10, 0, '03', printf('%03d', i) FROM n",
               {kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, kspad, kodad, schk, kspak, kodak, sumop, vidb, "
               u"statadm, razdel, cstat, vrash) SELECT i / 3 + 1, "
               u"CASE i % 4 WHEN 0 THEN '205 21 561' WHEN 1 THEN '201 11 510' "
               u"WHEN 2 THEN '401 20 211' ELSE '105 36 340' END, "
               u"CASE i % 4 WHEN 0 THEN '03' ELSE '' END, "
               u"CASE i % 4 WHEN 0 THEN printf('%03d', i % 200) ELSE '' END, "
               u"CASE i % 4 WHEN 0 THEN '401 10 121' WHEN 1 THEN '205 21 661' "
               u"WHEN 2 THEN '302 11 730' ELSE '302 34 730' END, "
               u"CASE i % 4 WHEN 1 THEN '03' ELSE '' END, "
               u"CASE i % 4 WHEN 1 THEN printf('%03d', i % 200) ELSE '' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '0702', '0210070590', '244' FROM n",
               {postings});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long postings = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    if (!itemPostings(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    ledger::ItemMovementChoice choice;
    choice.account = QStringLiteral("205 00 000");
    choice.from = QDate(kYear, 1, 1);
    choice.to = QDate(kYear, 12, 31);
    choice.balanceDate = QDate(kYear, 1, 1);
    choice.organisation = kOrg;
    choice.kinds = {QStringLiteral("2")};
    choice.switches[int(ledger::AnalyticField::Vidb)] = true;
    choice.switches[int(ledger::AnalyticField::Kosgu)] = true;
    std::size_t rows = 0;
    auto statement = [&]() -> std::int64_t {
        const auto s = ledger::analyticMovement(*db, choice);
        if (!s || s->rows.size() < 2) {
            return -1;
        }
        rows = s->rows.size();
        const ledger::ItemMovementRow& total = s->rows[s->rows.size() - 2];
        return (total.sumKd - total.sumKk).units();
    };
    auto bare = [&]() -> std::int64_t {
        auto side = [&](const char* column) {
            return bench::ledgerIndexedSum(*db, column, QStringLiteral("205"),
                                           QStringLiteral("206"), choice.from,
                                           choice.to.addDays(1));
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND sch >= '205' AND sch < '206' AND vidb = '2'",
                  {kOrg, choice.balanceDate})
                ->money()
                .units();
        return stored + side("schd") - side("schk");
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, statement, bare);
    std::printf("%lld postings; closing difference %lld kopecks; %zu rows in the statement\n",
                postings, (long long)runs.result, rows);
    bench::print("the year's movement on 205 00 000 by items", "statement", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
