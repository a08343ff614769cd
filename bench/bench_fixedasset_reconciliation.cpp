// The ledger side of the fixed-asset statement's reconciliation with the general ledger over a
// year of postings (a million by default) beside the bare indexed aggregate of the same sums:
// the closing balance of the asset account and of its depreciation on 15 November, internal
// moves left out. The two sides run in turn over several rounds and must give the same figures.
//   build/bin/bench_fixedasset_reconciliation [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger_bench_data.h"
#include "materials/fixedassets/printforms/ledger_reconciliation.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// The closing balances of 101 34 and of its depreciation 104 34, in kopecks.
using Figures = std::pair<std::int64_t, std::int64_t>;

bool fill(db::Database& db, long long postings) {
    // Four pairs: a purchase, the month's depreciation, a disposal and a payment outside the
    // assets; one document in fifty an internal move.
    return db.exec(
               u"INSERT INTO korschb (fl_year, schd, schk, zur) VALUES (?, '101 34 310', "
               u"'302 34 730', '4'), (?, '401 20 271', '104 34 411', '7'), (?, '401 10 172', "
               u"'101 34 410', '7'), (?, '302 11 830', '201 11 510', '2')",
               {kYear, kYear, kYear, kYear}) &&
           db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk, statadm) VALUES "
               u"(?, ?, '2', '101 34 000', 9000000, 0, '075'), "
               u"(?, ?, '2', '104 34 000', 0, 1000000, '075')",
               {kOrg, QDate(kYear, 1, 1), kOrg, QDate(kYear, 1, 1)}) &&
           bench::ledgerDocuments(db, postings) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, cstat, "
               u"vrash) SELECT i / 3 + 1, "
               u"CASE i % 4 WHEN 0 THEN '101 34 310' WHEN 1 THEN '401 20 271' "
               u"WHEN 2 THEN '401 10 172' ELSE '302 11 830' END, "
               u"CASE i % 4 WHEN 0 THEN '302 34 730' WHEN 1 THEN '104 34 411' "
               u"WHEN 2 THEN '101 34 410' ELSE '201 11 510' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '', '', '' FROM n",
               {postings}) &&
           db.exec(u"UPDATE documents SET koddok = '90' WHERE counter % 50 = 0");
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
    const QDate end(kYear, 11, 15);
    materials::fixedassets::ReconciliationScope scope;
    scope.kodOrg = kOrg;
    scope.year = kYear;
    scope.balanceDate = QDate(kYear, 1, 1);
    scope.periodEnd = end;
    scope.kinds = {QStringLiteral("2")};
    scope.pairOf = [](const QString& a) { return QStringLiteral("101") + a.mid(3); };
    auto reconciliation = [&]() -> Figures {
        Figures f{};
        const auto all = materials::fixedassets::ledgerAssetBalances(*db, scope);
        for (const auto& b :
             all.value_or(std::vector<materials::fixedassets::LedgerAssetBalance>{})) {
            if (b.sch == u"101 34") {
                f.first += b.closing.units();
                f.second += b.closingDepreciation.units();
            }
        }
        return f;
    };
    auto bare = [&]() -> Figures {
        auto side = [&](const char* column, const char* account) {
            const QString sql =
                QStringLiteral(
                    "SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE o.%1 >= ? AND o.%1 < ? "
                    "AND o.vidb = '2' AND o.doc_c_org = ? AND o.doc_datdok >= ? AND o.doc_datdok "
                    "< ? AND o.counter NOT IN (SELECT k.counter FROM documents k WHERE k.c_org = "
                    "? AND k.koddok = '90')")
                    .arg(QLatin1String(column));
            const QString from = QString::fromLatin1(account);
            return db
                ->scalar(sql, {from, from + QStringLiteral("\xff"), kOrg, QDate(kYear, 1, 1),
                               end.addDays(1), kOrg})
                ->money()
                .units();
        };
        auto stored = [&](const char* account) {
            return db
                ->scalar(
                    u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                    u"AND data = ? AND sch = ?",
                    {kOrg, QDate(kYear, 1, 1), QString::fromLatin1(account)})
                ->money()
                .units();
        };
        return {stored("101 34 000") + side("schd", "101 34") - side("schk", "101 34"),
                -(stored("104 34 000") + side("schd", "104 34") - side("schk", "104 34"))};
    };
    const auto runs = bench::alternate<Figures>(rounds, reconciliation, bare);
    std::printf("%lld postings; closing 101 34 %lld, its depreciation %lld kopecks\n", postings,
                (long long)runs.result.first, (long long)runs.result.second);
    bench::print("the ledger side of the reconciliation to 15 November", "reconciliation",
                 "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
