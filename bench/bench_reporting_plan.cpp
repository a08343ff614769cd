// The plan steps of a reporting run (the plan as of the report month, the plan entries of
// the state rule set from the plan, the following years and the plan union) over 20,000 plan
// rows with 100,000 dated amendments and a year of postings on the obligation accounts, beside
// the bare query of the plan rows net of their later amendments.
//   build/bin/bench_reporting_plan [--rows N] [--amendments N] [--postings N] [--rounds N]
//                                  [--slow MS]

#include "bench_support.h"
#include "bench_trace.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "reporting/plan_figures.h"
#include "reporting/plan_rules.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

const char* const kPairs[][2] = {{"501 13 211", "502 11 211"}, {"502 17 211", "502 11 211"},
                                 {"501 13 211", "502 17 211"}, {"501 12 211", "501 14 211"},
                                 {"502 11 211", "502 12 211"}, {"302 11 730", "201 11 510"}};

void seed(db::Database& db, int rows, int amendments, int postings) {
    db::Transaction t(db);
    for (const auto& [kind, vbrefer] : {std::pair{"2", "1"}, {"4", "2"}}) {
        db.insert(u"vidbudb",
                  {{"fl_year", kYear}, {"vidb", kind}, {"vbrefer", vbrefer}, {"prik", "191"}});
    }
    const char* what[] = {"R", "R", "R", "D", "I"};
    for (const char* table : {"budb", "limb"}) {
        db::TableWriter plan(
            db, table,
            {"c_org", "data", "fl_what", "vidb", "razdel", "cstat", "vrash", "stat", "statadm",
             "statdop", "sum1", "sum2", "sum3", "sum4", "year2", "year3", "year4", "id_means"});
        for (int i = 0; i < rows / 2; ++i) {
            const char* kind = what[i % 5];
            const QString razdel =
                *kind == 'R' ? QStringLiteral("07%1").arg(i % 90, 2, 10, QLatin1Char('0'))
                : *kind == 'D'
                    ? QStringLiteral("000 1 13 01995 05 0000 130")
                    : QStringLiteral("000 01 03 01 00 05 0000 8%1").arg(i % 2 ? "10" : "20");
            plan.insert({kOrg, QDate(kYear, 1, 1), kind, i % 3 ? "2" : "4", razdel, "0110000590",
                         "111", QString::number(200 + i % 90), "074", "12",
                         Money::fromUnits(1000 + i), Money::fromUnits(2000 + i),
                         Money::fromUnits(3000 + i), Money::fromUnits(4000 + i),
                         Money::fromUnits(i % 7 ? 500 : 0), Money(), Money(), 0});
        }
        db::TableWriter history(db, QStringLiteral("%1_history").arg(table),
                                {"c_budb", "date_oper", "date_izm", "field_izm", "sum_izm"});
        for (int i = 0; i < amendments / 2; ++i) {
            const QDate date = QDate(kYear, 1, 1).addDays(i % 365);
            history.insert({1 + i % (rows / 2), date, date, QStringLiteral("sum%1").arg(1 + i % 4),
                            Money::fromUnits(i % 2 ? 10 : -7)});
        }
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(
        db, "operab",
        {"counter", "schd", "schk", "sumop", "vidb", "razdel", "stat", "cstat", "vrash"});
    for (int d = 1; d <= postings; ++d) {
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(d % 360), "01", QString::number(d)});
        const auto& pair = kPairs[d % std::size(kPairs)];
        ops.insert({d, pair[0], pair[1], Money::fromUnits(100 + d), d % 3 ? "2" : "4", "0702",
                    "211", "0110000590", "111"});
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = int(bench::option(argc, argv, "--rows", 20'000));
    const int amendments = int(bench::option(argc, argv, "--amendments", 100'000));
    const int postings = int(bench::option(argc, argv, "--postings", 100'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, rows, amendments, postings);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 6, 15));
    db::Database& base = session.database();

    // The run of June, kinds 2 and 4, from the tables themselves.
    reporting::RunValues v;
    v.year = kYear;
    v.reportMonth = 6;
    v.openingMonth = 1;
    v.orgList = QString::number(kOrg);
    v.organisations = {kOrg};
    v.kinds = {"2", "4"};
    v.reportQuarter = 2;
    v.firstDay = QDate(kYear, 1, 1);
    v.balanceDate = v.firstDay;
    v.endBound = QDate(kYear, 7, 1);
    const reporting::SourceSets sets;
    const reporting::PlanOptions options;

    // Both sides give the net quarter sums of both plan tables, in kopecks.
    auto netTotal = [&] {
        const auto t = base.scalar(
            u"SELECT (SELECT vsum(sum1 + sum2 + sum3 + sum4) FROM cur_budb) "
            u"+ (SELECT vsum(sum1 + sum2 + sum3 + sum4) FROM cur_limb)");
        return t ? t->money().units() : -1LL;
    };
    long long entries = 0;
    const auto r = bench::alternate<long long>(
        rounds,
        [&] {
            reporting::PlanValues plan;
            if (!reporting::buildPlanFigures(session, v, options, &plan) ||
                !reporting::buildPlanEntries(session, v, sets, options, plan) ||
                !reporting::buildNextYearsAndUnion(session, v, false)) {
                return -1LL;
            }
            const auto c = base.scalar(
                u"SELECT (SELECT count(*) FROM tmp_cursor_gl11) + "
                u"(SELECT count(*) FROM tmp_cursor_gl12)");
            entries = c ? c->integer() : -1;
            return netTotal();
        },
        [&] {
            // The plan rows net of the amendments of their quarter after June, read once.
            long long total = 0;
            for (const char* table : {"budb", "limb"}) {
                base.forEachRow(
                    QStringLiteral(
                        "SELECT vround(p.sum1 + p.sum2 + p.sum3 + p.sum4 - coalesce(h.s, 0), 2) "
                        "FROM %1 p "
                        "LEFT JOIN (SELECT c_budb, vsum(sum_izm) AS s FROM %1_history "
                        "WHERE date_oper >= ? AND date_oper <= ? AND field_izm GLOB 'sum*' "
                        "GROUP BY c_budb) h ON h.c_budb = p.c_tab WHERE p.data >= ? AND "
                        "p.data < ? AND p.c_org = ? AND p.vidb IN ('2', '4')")
                        .arg(QLatin1String(table)),
                    {QDate(kYear, 7, 1), QDate(kYear, 12, 31), QDate(kYear, 1, 1),
                     QDate(kYear + 1, 1, 1), kOrg},
                    [&](const db::StreamedRow& row) {
                        total += Money::fromStored(row.real(0)).units();
                    });
            }
            return total;
        });
    std::printf("%d plan rows, %d amendments, %d postings, %lld entries; load %s\n", rows,
                amendments, postings, entries, qPrintable(bench::loadAverage()));
    // One more pass, step by step, with the statements that took at least --slow ms.
    double slow = double(bench::option(argc, argv, "--slow", 0));
    if (slow > 0) {
        bench::traceSlow(base.handle(), &slow);
    }
    {
        QElapsedTimer watch;
        watch.start();
        reporting::PlanValues plan;
        reporting::buildPlanFigures(session, v, options, &plan);
        const qint64 figures = watch.restart();
        reporting::buildPlanEntries(session, v, sets, options, plan);
        const qint64 current = watch.restart();
        reporting::buildNextYearsAndUnion(session, v, false);
        std::printf("  step 7 %lld ms, step 8 %lld ms, step 10 %lld ms\n", figures, current,
                    watch.elapsed());
    }
    bench::print("The plan steps of a reporting run", "reporting steps 7 to 10",
                 "net-of-amendments query", r);
    return r.agree ? 0 : 1;
}
