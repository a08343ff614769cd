// The December act of reconciliation with one counterparty over a year of postings (a million
// by default, a fiftieth of them with that counterparty), beside the bare indexed aggregate of
// its closing balance: the stored balance and the year's postings with the counterparty on the
// account's two sides. The two sides run in turn over several rounds and must agree.
//   build/bin/bench_ledger_act [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/reconciliation_act.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

bool fill(db::Database& db, long long postings) {
    return bench::ledgerDocuments(db, postings) &&
           db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk, an, kodan) VALUES "
               u"(?, ?, '2', '206 21 560', 5000, 0, '03', '77')",
               {kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, kspad, kodad, kspak, "
               u"kodak) SELECT i / 3 + 1, "
               u"CASE i % 2 WHEN 0 THEN '206 21 560' ELSE '201 11 510' END, "
               u"CASE i % 2 WHEN 0 THEN '201 11 510' ELSE '302 11 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', '03', CAST(i % 50 + 50 AS TEXT), '03', "
               u"CAST(i % 50 + 50 AS TEXT) FROM n",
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
    if (!fill(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    ledger::ActChoice choice;
    choice.variant = 2;
    choice.from = QDate(kYear, 12, 1);
    choice.to = QDate(kYear, 12, 31);
    choice.balanceDate = QDate(kYear, 1, 1);
    choice.org = kOrg;
    choice.kinds = {QStringLiteral("2")};
    choice.account = ledger::ActAccount::Both206302;
    choice.an = QStringLiteral("03");
    choice.code = QStringLiteral("77");
    std::size_t rows = 0;
    auto act = [&]() -> std::int64_t {
        const auto a = ledger::reconciliationAct(*db, choice);
        if (!a) {
            return -1;
        }
        rows = a->rows.size();
        return (a->closingDebit - a->closingCredit).units();
    };
    auto bare = [&]() -> std::int64_t {
        auto side = [&](const char* column, const char* kind, const char* code) {
            const QString sql =
                QStringLiteral(
                    "SELECT coalesce(vsum(o.sumop), 0) FROM operab o CROSS JOIN documents d "
                    "WHERE (substr(o.%1, 1, 3) IN ('206', '302')) AND o.vidb = '2' AND o.%2 = "
                    "'03' AND o.%3 = '77' AND d.counter = o.counter AND d.c_org = ? AND "
                    "d.datdok >= ? AND d.datdok <= ?")
                    .arg(QLatin1String(column), QLatin1String(kind), QLatin1String(code));
            return db->scalar(sql, {kOrg, choice.balanceDate, choice.to})->money().units();
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND an = '03' AND kodan = '77' AND vidb = '2'",
                  {kOrg, choice.balanceDate})
                ->money()
                .units();
        return stored + side("schd", "kspad", "kodad") - side("schk", "kspak", "kodak");
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, act, bare);
    std::printf("%lld postings; closing %lld kopecks; %zu rows in the act\n", postings,
                (long long)runs.result, rows);
    bench::print("the December act with counterparty 77", "act", "bare closing", runs);
    return runs.agree ? 0 : 1;
}
