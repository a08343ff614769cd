// The extended register of incomes on a working date over a year of 1,000,000 postings by
// default (half of them receipts 202 11 / 402 10 on a hundred income codes), beside the bare
// indexed aggregate of the same receipts. The two run in turn over several rounds and must give
// the same total.
//   build/bin/bench_income_register [--postings N] [--rounds R]

#include "bench_support.h"
#include "budget/planreports/plan_print.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2026;

// A hundred income codes of five subgroups, each named, and a plan row for each in two kinds.
bool plan(db::Database& db) {
    return db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
               u"INSERT INTO tsp2n (fl_year, razdel, im) SELECT ?, printf('000 1 %02d %05d 01 "
               u"0000 110', i % 5 + 1, i * 10), 'Доход ' || i FROM n",
               {kYear}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
               u"INSERT INTO budb (data, razdel, c_org, vidb, fl_what, sum1, sum2, year2, year3, "
               u"year4) SELECT ?, printf('075 1 %02d %05d 01 1000 110', (i / 2) % 5 + 1, "
               u"(i / 2) * 10), ?, CASE i % 2 WHEN 0 THEN '1' ELSE '2' END, 'D', i * 100.5, "
               u"i * 3.25, i, i, i FROM n",
               {QDate(kYear, 1, 1), kOrg});
}

bool postings(db::Database& db, long long count) {
    // Two postings a document, one document a posting pair over the year; every other posting
    // a receipt on one of the codes, the others of other accounts.
    return db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO documents (counter, c_org, datdok) SELECT i + 1, ?, date(?, '+' || "
               u"(i % 365) || ' days') FROM n",
               {(count + 1) / 2, kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, vidb, schd, schk, kodandopk, sumop) SELECT i / 2 + "
               u"1, CASE i % 3 WHEN 0 THEN '2' ELSE '1' END, CASE i % 2 WHEN 0 THEN '202 11 000' "
               u"ELSE '201 11 000' END, CASE i % 2 WHEN 0 THEN '402 10 110' ELSE '302 11 000' "
               u"END, printf('075 1 %02d %05d 01 1000 110', (i / 2) % 5 + 1, ((i / 2) % 100) * "
               u"10), (i % 1009) * 1.5 FROM n",
               {count});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long count = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !plan(*db) || !postings(*db, count)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    budget::PlanReportScope scope;
    scope.tables = budget::planTables(false);
    scope.kind = budget::kIncomePlan;
    scope.year = kYear;
    scope.date = QDate(kYear, 12, 30);
    scope.kinds = {QStringLiteral("1"), QStringLiteral("2")};
    scope.organisations = {QStringLiteral(" = ?"), {kOrg}};
    const std::map<std::int64_t, budget::AmendmentTotals> totals;
    const budget::PlanReportDefinition* d8 =
        budget::planReportDefinition(budget::kIncomePlan, QStringLiteral("8"));
    std::size_t lines = 0;
    auto report = [&]() -> std::int64_t {
        const auto result = d8->build({*db, scope, totals, QStringLiteral("Учреждение"), {}});
        if (!result || result->tables.empty() || result->tables[0].rows.empty()) {
            return -1;
        }
        lines = result->tables[0].rows.size();
        return result->tables[0].rows.front()[12].money().units();  // the receipts of the total
    };
    auto bare = [&]() -> std::int64_t {
        const auto sum = db->scalar(
            u"SELECT coalesce(vsum(o.sumop), 0) FROM documents d JOIN operab o ON o.counter = "
            u"d.counter WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? AND o.schd >= "
            u"'202 11' AND o.schd < '202 12' AND substr(o.schk, 1, 6) = '402 10' AND o.vidb IN "
            u"('1', '2')",
            {kOrg, QDate(kYear, 1, 1), scope.date});
        return sum ? sum->money().units() : -2;
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, report, bare);
    std::printf("%lld postings; receipts to %s: %lld kopecks in %zu lines\n", count,
                qPrintable(scope.date.toString(Qt::ISODate)), (long long)runs.result, lines);
    bench::print("the extended income register on a date", "report", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
