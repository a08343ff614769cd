// The average-price recalculation of a month's write-offs over 20,000 issue lines (1,000 items
// at 20 places, one receipt and 20 issues each), beside the same two balance queries per line
// (the average price and the on-hand sum) run alone in one transaction. Both give the number
// of lines priced; the lines' sums are put back after each run's watch stops.
//   build/bin/bench_inventory_average_price [--items N] [--rounds N]

#include "bench_database.h"
#include "bench_support.h"
#include "materials/inventories/inventory_operations.h"
#include "platform/paths.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
constexpr int kIssues = 20;

QString placeOf(int i) {
    return QStringLiteral("%1").arg(1 + i % 20, 2, 10, QLatin1Char('0'));
}

QString itemOf(int i) {
    return QStringLiteral("10534%1").arg(i, 7, 10, QLatin1Char('0'));
}

void restore(db::Database& db) {
    db::Transaction t(db);
    db.exec(u"UPDATE dvimat SET summ = 0 WHERE oper = '30'");
    // As one rewrite of postings: the rules would count the document again for every row.
    shell::schema::rewritePostings(db, {{QStringLiteral("sumop"), QStringLiteral("0")}},
                                   QStringLiteral("substr(schd, 1, 6) = '401 20'"));
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 1'000));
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
        for (int p = 0; p < 20; ++p) {
            db->exec(u"INSERT INTO mestxr (c_org, kod, im) VALUES (?, ?, ?)",
                     {kOrg, placeOf(p), QStringLiteral("Склад %1").arg(p)});
            const auto key = db->scalar(u"SELECT max(c_tab) FROM mestxr")->integer();
            db->exec(u"INSERT INTO mol (c_xr, kodmol, im) VALUES (?, '001', ?)",
                     {key, QStringLiteral("МОЛ %1").arg(p)});
        }
        std::vector<std::int64_t> days;
        for (int d = 0; d <= kIssues; ++d) {
            db->exec(
                u"INSERT INTO documents (c_org, datdok, koddok, numdok) VALUES (?, ?, '43', ?)",
                {kOrg, QDate(kYear, 3, 1 + d), QString::number(d + 1)});
            days.push_back(db->scalar(u"SELECT max(counter) FROM documents")->integer());
        }
        for (int i = 0; i < items; ++i) {
            db->exec(u"INSERT INTO materspr (kod, sch, immat, pruch) VALUES (?, '105 34', ?, '2')",
                     {itemOf(i), QStringLiteral("МЗ %1").arg(i)});
            const auto key = db->scalar(u"SELECT max(c_tab) FROM materspr")->integer();
            db->exec(u"INSERT INTO materspr_dop (c_mat) VALUES (?)", {key});
            for (int d = 0; d <= kIssues; ++d) {
                const bool receipt = d == 0;
                db->exec(
                    u"INSERT INTO operab (counter, schd, schk, sumop, vidb) VALUES (?, ?, ?, "
                    u"?, '2')",
                    {days[std::size_t(d)],
                     receipt ? QStringLiteral("105 34 344") : QStringLiteral("401 20 272"),
                     receipt ? QStringLiteral("302 34 734") : QStringLiteral("105 34 444"),
                     receipt ? Money::fromWhole(3000) : Money()});
                const auto id = db->scalar(u"SELECT max(id) FROM operab")->integer();
                db->exec(
                    u"INSERT INTO dvimat (counter, id, oper, kodmat, kolm, summ, kodxr, "
                    u"kodmol) VALUES (?, ?, ?, ?, ?, ?, ?, '001')",
                    {days[std::size_t(d)], id, receipt ? "20" : "30", itemOf(i),
                     receipt ? Quantity::fromWhole(30) : Quantity::fromWhole(1),
                     receipt ? Money::fromWhole(3000) : Money(), placeOf(i)});
            }
        }
        t.commit();
    }
    materials::inventories::StatementScope scope;
    scope.vidb = QStringLiteral("2");
    scope.kinds = {QStringLiteral("2")};
    scope.account = QStringLiteral("105 34 000");
    scope.from = QDate(kYear, 3, 1);
    scope.to = QDate(kYear, 3, 31);
    for (int i = 0; i < items; ++i) {
        materials::inventories::StatementRow r;
        r.gr3 = 1;
        r.kodmat = itemOf(i);
        r.kodxr = placeOf(i);
        r.kodmol = QStringLiteral("001");
        r.vidb = QStringLiteral("2");
        r.fl_sel = true;
        scope.rows.push_back(std::move(r));
    }
    std::printf("%d issue lines\n", items * kIssues);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    vars.m_kodlogin = 1;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 31));
    session.oorg.SetConsolidate(1);
    db::Database& d = session.database();

    const auto runs = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            answers.expect(
                QStringLiteral("Действительно пересчетать среднюю цену у помеченных МЗ ?"),
                ui::kAnswerYes);
            answers.expect(QStringLiteral("Средняя цена на помеченные МЗ пересчитана."));
            long long priced = 0;
            materials::inventories::InventoryOperations ops(session);
            ops.afterEach = [&](std::size_t) {
                ++priced;
                return true;
            };
            const bool ran = ops.run(QStringLiteral("10"), scope);
            watch.stop();
            restore(d);
            return ran ? priced : -1;
        },
        [&](bench::Stopwatch& watch) {
            long long priced = 0;
            shell::cls_Material material(d, session.pub, session.oadm);
            db::Transaction t(d);
            const auto lines = d.query(
                u"SELECT dv.kodmat, dv.kodxr, dv.kodmol, o.id, d.datdok, dv.kolm, o.schk FROM "
                u"documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv ON dv.id = "
                u"o.id WHERE dv.oper = '30' ORDER BY d.datdok, dv.kodxr, o.id");
            Money total;
            for (const auto& r : *lines) {
                const QString kod = r[0].text().trimmed();
                const QDate on = r[4].date();
                const UnitPrice p = material.CalcCenaSr(
                    QStringLiteral("30"), false, on, kod, QStringLiteral("2"),
                    r[1].text().trimmed(), r[2].text().trimmed(), {}, r[3].integer(), true);
                total += p.times(r[5].quantity());
                total += material
                             .GetPrihRashOnDate(on.addDays(1), kod, r[1].text().trimmed(),
                                                r[2].text().trimmed(), r[6].text().trimmed(),
                                                QStringLiteral("2"), {}, r[3].integer(), true)
                             .summ;
                ++priced;
            }
            t.commit();
            watch.stop();
            return priced;
        });
    bench::print("the average price of 20,000 write-off lines", "operation 10",
                 "balance queries alone", runs);
    return runs.agree ? 0 : 2;
}
