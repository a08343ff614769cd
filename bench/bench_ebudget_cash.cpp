// The cash execution of expenditure from 1 January to the working date over a year of 10^6
// postings by default (one in ten pays out, returns or moves the expenditure), beside the bare
// indexed aggregate of the same signed sums. The two run in turn over several rounds and must
// give the same total.
//   build/bin/bench_ebudget_cash [--postings N] [--rounds R]

#include "bench_support.h"
#include "budget/planreports/plan_ebudget.h"
#include "ledger_bench_data.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

// Fills the ledger with three postings to a document: i = 0, 1 and 2 belong to document 1. The
// accounts repeat every 20 postings, and the sum comes from i, so i = 3 gives 1.11. The
// expenditure code is cut from a string of six three-digit codes: i = 2 takes 244. The documents
// are made first, and if that fails nothing is inserted here.
bool postings(db::Database& db, long long count) {
    return bench::ledgerDocuments(db, count) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, backkass, statadm, razdel, "
               u"cstat, vrash, statdop) SELECT i / 3 + 1, "
               u"CASE i % 20 WHEN 1 THEN '201 11 510' WHEN 3 THEN '304 05 226' "
               u"WHEN 5 THEN '304 05 226' WHEN 7 THEN '201 21 510' ELSE '401 20 211' END, "
               u"CASE i % 20 WHEN 0 THEN '201 11 610' WHEN 1 THEN '201 34 610' "
               u"WHEN 2 THEN '201 21 610' WHEN 3 THEN '201 11 610' WHEN 5 THEN '302 26 730' "
               u"WHEN 7 THEN '201 34 610' ELSE '302 11 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', i % 20 = 1, '075', "
               u"printf('07%02d', i % 9 + 1), printf('02100%05d', i % 50), "
               u"substr('111119244247851853', (i % 6) * 3 + 1, 3), '' FROM n",
               {count});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long count = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.path());
    // ANALYZE runs after the rows are in, so that the planner's statistics describe the full
    // tables.
    if (!db || !postings(*db, count) || !db->exec(u"ANALYZE")) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    budget::PlanReportScope scope;
    scope.kind = budget::kExpenditurePlan;
    scope.year = bench::kLedgerYear;
    scope.date = QDate(bench::kLedgerYear, 10, 31);
    scope.kinds = {QStringLiteral("2")};
    scope.organisations = {QStringLiteral(" = ?"), {bench::kLedgerOrg}};
    std::size_t lines = 0;
    // The total is added up from the rows, while the finished table gives only its number of
    // lines; building it still counts in the time.
    auto report = [&]() -> std::int64_t {
        const auto rows = budget::ebudgetCashRows(*db, scope);
        if (!rows) {
            return -1;
        }
        const budget::ReportTable t = budget::ebudgetCashExecution(*rows, {});
        lines = t.rows.size();
        std::int64_t total = 0;
        for (const auto& r : *rows) {
            total += r.sum.units();
        }
        return total;
    };
    // The same operations, each side through its own account's index.
    auto bare = [&]() -> std::int64_t {
        // The three values are bound in the order of the marks in the joined text below, and both
        // queries use them.
        const db::Args period{QDate(bench::kLedgerYear, 1, 1), scope.date, bench::kLedgerOrg};
        // In SQLite, CROSS JOIN keeps the written order of the tables, so the postings are
        // searched by account first and each one's document is then found by its counter.
        const QString join = QStringLiteral(
            " FROM operab o CROSS JOIN documents d ON d.counter = o.counter WHERE d.datdok >= ? "
            "AND d.datdok <= ? AND d.c_org = ? AND o.vidb = '2' AND ");
        // The half-open ranges take in all accounts with the given beginning, such as '201 11
        // 610', and still let an index be used.
        const auto paid = db->scalar(
            QStringLiteral("SELECT coalesce(vsum(o.sumop), 0)") + join +
                QStringLiteral("((o.schk >= '201 11' AND o.schk < '201 12') OR (o.schk >= "
                               "'201 21' AND o.schk < '201 22') OR (o.schk >= '304 05' AND "
                               "o.schk < '304 06'))"),
            period);
        // Of the generated postings, i % 20 = 1 counts as a return because backkass is set, and 7
        // does not, though its accounts are alike. Remainder 5 counts through 304 05, while 3 is
        // left out because its credit is a paying account and is already in the paid sum.
        const auto back = db->scalar(
            QStringLiteral("SELECT coalesce(vsum(o.sumop), 0)") + join +
                QStringLiteral("((((o.schd >= '201 11' AND o.schd < '201 12') OR (o.schd >= "
                               "'201 21' AND o.schd < '201 22')) AND o.schk >= '201 34' AND "
                               "o.schk < '201 35' AND o.backkass) OR (o.schd >= '304 05' AND "
                               "o.schd < '304 06' AND substr(o.schk, 1, 6) NOT IN ('201 11', "
                               "'201 21', '304 05')))"),
            period);
        // The failure value differs from the report's -1, so two failed sides do not pass as
        // equal.
        if (!paid || !back) {
            return -2;
        }
        return paid->money().units() - back->money().units();
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, report, bare);
    std::printf("%lld postings; cash execution to %s: %lld kopecks in %zu lines\n", count,
                qPrintable(scope.date.toString(Qt::ISODate)), (long long)runs.result, lines);
    bench::print("the cash execution of expenditure", "report", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
