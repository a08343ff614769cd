// The directory of materials over 50,000 items, each with two opening balances, beside the
// bare join of the same rows read once.
//   build/bin/bench_materials [--items N] [--rounds N]

#include "bench_support.h"
#include "materials/form_materspr.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

void seed(db::Database& db, int items) {
    db::Transaction t(db);
    db::TableWriter m(db, "materspr", {"kod", "sch", "numinv", "imma", "immat", "edizm", "cena",
                                       "pruch", "c_org"});
    db::TableWriter dop(db, "materspr_dop", {"c_mat", "datpost", "datvvod", "groupmat"});
    db::TableWriter dop2(db, "materspr_dop2", {"c_mat", "nizn", "id_gr_amort"});
    db::TableWriter o(db, "ostatmat", {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb",
                                       "sch", "kolm", "summ"});
    for (int i = 1; i <= items; ++i) {
        const bool asset = i % 2 == 0;
        const QString sch = asset ? QStringLiteral("101 34") : QStringLiteral("105 36");
        const QString kod = QString(sch).remove(' ') + QStringLiteral("%1").arg(i, 7, 10, QChar('0'));
        m.insert({kod, sch, QStringLiteral("%1").arg(i, 6, 10, QChar('0')),
                  QStringLiteral("Пр %1").arg(i), QStringLiteral("Предмет номер %1").arg(i),
                  "шт", Money::fromUnits(1000 + i), "1", i % 3});
        dop.insert({i, QDate(2020, 1, 1), QDate(2020, 2, 1), QStringLiteral("%1").arg(i % 20)});
        if (asset) {
            dop2.insert({i, 10.0, 1 + i % 10});
        }
        for (int r = 0; r < 2; ++r) {
            o.insert({kOrg, QDate(kYear, 1 + r, 1), kod, "00001", "001", "2",
                      sch + QStringLiteral(" 000"), Quantity::fromUnits(1001), Money::fromUnits(1001)});
        }
    }
    t.commit();
}

struct Result {
    long long rows = 0;
    long long kopecks = 0;
    bool operator==(const Result& o) const { return rows == o.rows && kopecks == o.kopecks; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 50'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, items);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    materials::form_materspr form(session);
    db::Database& base = session.database();

    const auto r = bench::alternate<Result>(
        rounds,
        [&] {
            Result got;
            form.load();
            auto c = base.query(QStringLiteral("SELECT count(*), vsum(summ_o) FROM %1")
                                    .arg(form.list().name()));
            if (c && !c->empty()) {
                got.rows = (*c)[0][0].integer();
                got.kopecks = (*c)[0][1].money().units();
            }
            return got;
        },
        [&] {
            // The same rows, joined and read once, with no cursor to fill.
            Result got;
            Money sum;
            base.forEachRow(
                u"SELECT m.c_tab, m.kod, m.immat, d.groupmat, d2.nizn, o.s FROM materspr m "
                u"LEFT JOIN materspr_dop d ON d.c_mat = m.c_tab "
                u"LEFT JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab "
                u"LEFT JOIN (SELECT kodmat, vsum(summ) AS s FROM ostatmat WHERE c_org = ? "
                u"AND datoper >= ? AND datoper <= ? GROUP BY kodmat) o ON o.kodmat = m.kod "
                u"WHERE m.c_org IS NULL OR m.c_org = 0 OR m.c_org = ? ORDER BY m.sch, m.immat",
                {kOrg, QDate(kYear, 1, 1), QDate(kYear, 12, 31), kOrg},
                [&](const db::StreamedRow& row) {
                    ++got.rows;
                    sum += row.money(5);
                });
            got.kopecks = sum.units();
            return got;
        });
    std::printf("%d items, %lld listed\n", items, r.result.rows);
    bench::print("The directory's list", "form_materspr::load", "bare join", r);
    return r.agree ? 0 : 1;
}
