// The general ledger of a year of postings (a million by default), computed for December,
// beside the bare indexed aggregate of its sums: the period's debit and credit turnovers of
// the counted pairs and the closing balance of 201 11. The two sides run in turn over several
// rounds and must give the same figures.
//   build/bin/bench_ledger_glbook [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/glbook/glbook.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// The period's debit and credit turnovers and the closing of 201 11, in kopecks.
using Figures = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

bool fill(db::Database& db, long long postings) {
    // Three postings a document, a date spread over the year, six pairs of which five count
    // (one of them on journal 6 by its salary item), budget codes from a few hundred.
    return db.exec(
               u"INSERT INTO schetab (fl_year, sch, zur) VALUES (?, '201 11 510', '2'), "
               u"(?, '302 11 730', '6')",
               {kYear, kYear}) &&
           db.exec(
               u"INSERT INTO korschb (fl_year, schd, schk, zur, listzur) VALUES "
               u"(?, '201 11 510', '401 10 172', '2', '2'), "
               u"(?, '302 11 830', '201 11 510', '2', '2'), "
               u"(?, '401 20 211', '302 11 730', '4', '4'), "
               u"(?, '105 36 340', '302 34 730', '4', '4'), "
               u"(?, '205 21 560', '401 10 120', '5', '5'), "
               u"(?, '109 61 272', '302 34 730', 'з7', '')",
               {kYear, kYear, kYear, kYear, kYear, kYear}) &&
           db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk, statadm, razdel, cstat, "
               u"vrash, stat) VALUES (?, ?, '2', '201 11 510', 500000, 0, '075', '0702', "
               u"'0210070590', '244', '172')",
               {kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok) "
               u"SELECT i + 1, ?, date(?, '+' || (i * 7919 % 365) || ' days'), '38', i FROM n",
               {(postings + 2) / 3, kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, cstat, "
               u"vrash, stat, kodak) SELECT i / 3 + 1, "
               u"CASE i % 6 WHEN 0 THEN '201 11 510' WHEN 1 THEN '302 11 830' "
               u"WHEN 2 THEN '401 20 211' WHEN 3 THEN '105 36 340' WHEN 4 THEN '205 21 560' "
               u"ELSE '109 61 272' END, "
               u"CASE i % 6 WHEN 0 THEN '401 10 172' WHEN 1 THEN '201 11 510' "
               u"WHEN 2 THEN '302 11 730' WHEN 3 THEN '302 34 730' WHEN 4 THEN '401 10 120' "
               u"ELSE '302 34 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '0702', "
               u"'02100' || (70590 + i % 300), '244', '172', "
               u"CASE WHEN i % 12 = 2 THEN 'зп' ELSE '' END FROM n",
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
    const QDate from(kYear, 12, 1);
    const QDate to(kYear, 12, 31);
    bench::DefaultParameters parameters;
    auto ledger = [&]() -> Figures {
        ledger::GlbookComputation computation(*db, ui::installedOne(), parameters, kYear, 10);
        ledger::GlbookChoice c;
        c.from = from;
        c.to = to;
        c.organisations = {kOrg};
        c.kinds = {QStringLiteral("2")};
        const auto result = computation.run(c);
        Figures f{};
        if (!result) {
            return f;
        }
        for (const ledger::GlbookRow& r : result->rows) {
            if (r.gr == ledger::kGrandTotal) {
                std::get<0>(f) = r.obord.units();
                std::get<1>(f) = r.obork.units();
            }
            if (r.gr == ledger::kAccountTotal && r.gr1 == QStringLiteral("201 11")) {
                std::get<2>(f) = (r.ostkd - r.ostkk).units();
            }
        }
        return f;
    };
    auto bare = [&]() -> Figures {
        auto sum = [&](const QString& where, const QDate& a, const QDate& b) {
            const QString sql =
                QStringLiteral(
                    "SELECT coalesce(vsum(o.sumop), 0) FROM documents d JOIN operab o ON "
                    "o.counter = d.counter JOIN korschb k ON k.fl_year = ? AND k.schd = o.schd "
                    "AND k.schk = o.schk WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok < ? "
                    "AND o.vidb = '2' AND d.koddok <> '90' AND trim(k.zur) <> '' AND "
                    "substr(k.zur, 1, 1) <> 'з' AND ") +
                where;
            return db->scalar(sql, {kYear, kOrg, a, b})->money().units();
        };
        const QDate end = to.addDays(1);
        const std::int64_t period = sum(QStringLiteral("1 = 1"), from, end);
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND substr(sch, 1, 6) = '201 11'",
                  {kOrg, QDate(kYear, 1, 1)})
                ->money()
                .units();
        const QDate start(kYear, 1, 1);
        const std::int64_t closing =
            stored + sum(QStringLiteral("substr(o.schd, 1, 6) = '201 11'"), start, end) -
            sum(QStringLiteral("substr(o.schk, 1, 6) = '201 11'"), start, end);
        return {period, period, closing};
    };
    const auto runs = bench::alternate<Figures>(rounds, ledger, bare);
    std::printf("%lld postings; turnover %lld / %lld, closing of 201 11 %lld kopecks\n", postings,
                (long long)std::get<0>(runs.result), (long long)std::get<1>(runs.result),
                (long long)std::get<2>(runs.result));
    bench::print("the general ledger of December", "ledger", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
