// The limits of the year on a working date with their classification ladder, over a plan of
// 100,000 rows and 300,000 amendments by default, beside the bare indexed aggregate of the same
// sums: the plan of the year less the amendments dated from the working date on. The two run
// in turn over several rounds and must give the same total.
//   build/bin/bench_plan_on_date [--rows N] [--amendments M] [--rounds R]

#include "bench_support.h"
#include "budget/planreports/plan_schedules.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2026;

bool classifiers(db::Database& db) {
    // Ten sections of four subsections, forty articles, six expense kinds, KOSGU with groups.
    return db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
               u"INSERT INTO tsp1n (fl_year, razdel, im) SELECT ?, printf('%02d00', i), "
               u"'Раздел ' || i FROM n",
               {kYear}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
               u"INSERT INTO tsp1n (fl_year, razdel, im) SELECT ?, printf('%02d%02d', "
               u"(i - 1) / 4 + 1, (i - 1) % 4 + 1), 'Подраздел ' || i FROM n",
               {kYear}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
               u"INSERT INTO tsp12 (fl_year, cstat, im) SELECT ?, printf('%02d1%02d00000', "
               u"(i - 1) / 8 + 1, i), 'Статья ' || i FROM n",
               {kYear}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
               u"INSERT INTO tsp12 (fl_year, cstat, im) SELECT ?, printf('%02d00000000', i), "
               u"'Программа ' || i FROM n",
               {kYear}) &&
           db.exec(
               u"INSERT INTO tsp13 (fl_year, vrash, im) VALUES (?1, '111', 'Фонд'), (?1, "
               u"'119', 'Взносы'), (?1, '244', 'Закупка'), (?1, '247', 'Энергия'), (?1, "
               u"'851', 'Налог'), (?1, '853', 'Иные')",
               {kYear}) &&
           db.exec(
               u"INSERT INTO tsp14 (fl_year, stat, im) VALUES (?1, '200', 'Расходы'), (?1, "
               u"'210', 'Оплата'), (?1, '211', 'Зарплата'), (?1, '213', 'Начисления'), (?1, "
               u"'220', 'Услуги'), (?1, '221', 'Связь'), (?1, '223', 'Коммунальные'), "
               u"(?1, '226', 'Прочие'), (?1, '290', 'Прочие расходы'), (?1, '291', 'Налоги')",
               {kYear});
}

bool plan(db::Database& db, long long rows, long long amendments) {
    return db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO budb (c_tab, data, podrazd, razdel, cstat, vrash, stat, statadm, "
               u"c_org, vidb, fl_what, sum1, sum2, sum3, sum4, year2, year3) SELECT i + 1, ?, "
               u"'0000000000', printf('%02d%02d', i % 10 + 1, i % 4 + 1), printf('%02d1%02d00000', "
               u"i % 5 + 1, i % 40 + 1), substr('111119244247851853', (i % 6) * 3 + 1, 3), "
               u"substr('211213221223226291', (i % 6) * 3 + 1, 3), '075', ?, "
               u"CASE i % 7 WHEN 0 THEN '2' ELSE '1' END, 'R', (i % 997) * 10.25, (i % 991) * 3.5, "
               u"(i % 983) * 1.75, (i % 977) * 0.05, i % 100, i % 50 FROM n",
               {rows, QDate(kYear, 1, 1), kOrg}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO budb_history (c_budb, date_oper, field_izm, sum_izm) SELECT "
               u"(i * 7919) % ? + 1, date(?, '+' || (i * 31 % 365) || ' days'), 'sum' || "
               u"(i % 4 + 1), ((i % 201) - 100) * 1.25 FROM n",
               {amendments, rows, QDate(kYear, 1, 1)});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long rows = bench::option(argc, argv, "--rows", 100'000);
    const long long amendments = bench::option(argc, argv, "--amendments", 300'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !classifiers(*db) ||
        !plan(*db, rows, amendments)) {
        std::fprintf(stderr, "the plan was not written\n");
        return 1;
    }
    budget::PlanReportScope scope;
    scope.tables = budget::planTables(false);
    scope.kind = budget::kExpenditurePlan;
    scope.year = kYear;
    scope.date = QDate(kYear, 7, 1);
    scope.kinds = {QStringLiteral("1"), QStringLiteral("2")};
    scope.organisations = {QStringLiteral(" = ?"), {kOrg}};
    const auto dated =
        budget::datedPlanOf(budget::kExpenditurePlan, QStringLiteral("29"), scope.date);
    std::size_t lines = 0;
    auto report = [&]() -> std::int64_t {
        const auto base = budget::expenditureSums(*db, scope, dated);
        if (!base) {
            return -1;
        }
        const auto ladder = budget::limitsLadder(*db, scope, *base, QStringLiteral("Учреждение"));
        if (ladder.empty()) {
            return -1;
        }
        lines = ladder.size();
        return ladder.back().sums.front().units();
    };
    auto bare = [&]() -> std::int64_t {
        const budget::RowCondition c = scope.rows();
        const auto stored = db->scalar(QStringLiteral("SELECT coalesce(vsum(sum1) + vsum(sum2) + "
                                                      "vsum(sum3) + vsum(sum4), 0) FROM budb "
                                                      "WHERE ") +
                                           c.sql,
                                       c.args);
        db::Args args{dated->window.from, dated->window.to};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto amended = db->scalar(
            QStringLiteral("SELECT coalesce(vsum(h.sum_izm), 0) FROM budb CROSS JOIN "
                           "budb_history h WHERE h.c_budb = budb.c_tab AND h.date_oper >= ? AND "
                           "h.date_oper <= ? AND h.field_izm IN ('sum1', 'sum2', 'sum3', "
                           "'sum4') AND ") +
                c.sql,
            args);
        if (!stored || !amended) {
            return -2;
        }
        return stored->money().units() - amended->money().units();
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, report, bare);
    std::printf("%lld plan rows, %lld amendments; plan on %s: %lld kopecks in %zu lines\n", rows,
                amendments, qPrintable(scope.date.toString(Qt::ISODate)), (long long)runs.result,
                lines);
    bench::print("the limits on a date with their ladder", "report", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
