// The posting of the month's depreciation from the fixed-asset statement over 100,000 item rows
// on 20 places (one document, an operation per place, a material line per row), beside the bare
// insert of the same document, operations and lines in one transaction. Both give the sum of the
// lines written in kopecks; each run's rows are deleted after its watch stops.
//   build/bin/bench_depreciation_posting [--items N] [--rounds N]

#include "bench_database.h"
#include "bench_support.h"
#include "materials/fixedassets/operations/balance_operations.h"
#include "platform/paths.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
const QString kSubdivision = QStringLiteral("0701000001");

QString placeOf(int i) {
    return QStringLiteral("%1").arg(1 + i % 20, 2, 10, QLatin1Char('0'));
}

long long written(db::Database& db) {
    long long total = 0;
    db.forEachRow(u"SELECT summ FROM dvimat", {},
                  [&](const db::StreamedRow& r) { total += r.money(0).units(); });
    return total;
}

void clear(db::Database& db) {
    db::Transaction t(db);
    db.exec(u"DELETE FROM dvimat");
    db.exec(u"DELETE FROM operab");
    db.exec(u"DELETE FROM documents");
    db.exec(u"DELETE FROM log_documents");
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 100'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = bench::freshDatabase(dir.path() + QStringLiteral("/dat"));
    if (!db) {
        return 1;
    }
    {
        db::Transaction t(*db);
        db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Организация')");
        db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES (1, ?, ?, "
                 u"'0110000000', '244')",
                 {kYear, kSubdivision});
        for (int p = 0; p < 20; ++p) {
            db->exec(u"INSERT INTO mestxr (c_org, kod, im, podrazd) VALUES (?, ?, ?, ?)",
                     {kOrg, placeOf(p), QStringLiteral("Склад %1").arg(p), kSubdivision});
        }
        db->exec(u"INSERT INTO korschb (fl_year, schd, schk) SELECT ?, '401 20 271', "
                 u"'104 34 411' WHERE NOT EXISTS (SELECT 1 FROM korschb WHERE fl_year = ? AND "
                 u"schd = '401 20 271' AND schk = '104 34 411')",
                 {kYear, kYear});
        t.commit();
    }
    materials::fixedassets::BalanceScope scope;
    scope.kinds = {QStringLiteral("1")};
    scope.upper = QDate(kYear, 9, 30);
    for (int i = 1; i <= items; ++i) {
        materials::fixedassets::BalanceRow r;
        r.gr3 = 1;
        r.kodmat = QStringLiteral("10134%1").arg(i, 7, 10, QLatin1Char('0'));
        r.kodxr = placeOf(i);
        r.kodmol = QStringLiteral("001");
        r.vidb = QStringLiteral("1");
        r.sch = QStringLiteral("101 34");
        r.am_mes = Money::fromUnits(100 + i % 5000);
        scope.rows.push_back(std::move(r));
    }
    std::printf("%d item rows\n", items);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    vars.m_kodlogin = 1;
    vars.m_size_cstat = 10;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 9, 30));
    session.oorg.SetConsolidate(1);
    db::Database& d = session.database();

    const auto runs = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            answers.expect(QStringLiteral("Провести амортизацию в операциях ?"), ui::kAnswerYes);
            answers.expect(QStringLiteral("Амортизация проведена"));
            materials::fixedassets::BalanceOperations ops(session);
            const bool ran = ops.run(QStringLiteral("4"), scope);
            watch.stop();
            const long long total = ran ? written(d) : -1;
            clear(d);
            return total;
        },
        [&](bench::Stopwatch& watch) {
            {
                db::Transaction t(d);
                d.exec(u"INSERT INTO documents (c_org, datdok, datecreate, koddok, numdok, soder) "
                       u"VALUES (?, ?, ?, '43', '01 (10134)', 'Амортизация по счету (1 101 34) "
                       u"(из оборотки)')",
                       {kOrg, scope.upper, scope.upper});
                const std::int64_t counter = d.scalar(u"SELECT max(counter) FROM documents")
                                                 ->integer();
                std::vector<std::int64_t> ids;
                for (int p = 0; p < 20; ++p) {
                    d.exec(u"INSERT INTO operab (counter, schd, kspad, schk, kspak, sumop, vidb, "
                           u"stat, razdel, podrazd, cstat, vrash) VALUES (?, '401 20 271', "
                           u"'00', '104 34 411', '00', 0, '1', '310', '0701', ?, '0110000000', "
                           u"'244')",
                           {counter, kSubdivision});
                    ids.push_back(d.scalar(u"SELECT max(id) FROM operab")->integer());
                }
                db::TableWriter lines(
                    d, "dvimat", {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
                std::vector<Money> sums(20);
                for (const auto& r : scope.rows) {
                    const int p = r.kodxr.toInt() - 1;
                    lines.insert({counter, ids[std::size_t(p)], "30", r.kodmat, Quantity(), r.am_mes,
                                  r.kodxr, r.kodmol});
                    sums[std::size_t(p)] += r.am_mes;
                }
                for (int p = 0; p < 20; ++p) {
                    d.exec(u"UPDATE operab SET sumop = ? WHERE id = ?",
                           {sums[std::size_t(p)], ids[std::size_t(p)]});
                }
                t.commit();
            }
            watch.stop();
            const long long total = written(d);
            clear(d);
            return total;
        });
    bench::print("the month's depreciation of 100,000 rows", "posting", "bare insert", runs);
    return runs.agree ? 0 : 2;
}
