// The inventories statement by places, persons and items (view 3) over 20,000 items with
// their opening balances and a year of a million material lines, beside the bare grouped
// aggregate of the same sums read once. Both give the closing amount in kopecks.
//   build/bin/bench_inventory_statement [--items N] [--lines N] [--rounds N]

#include "bench_support.h"
#include "materials/inventories/inventory_statement.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

QString code(int i) {
    return QStringLiteral("10534%1").arg(i, 7, 10, QLatin1Char('0'));
}

void seed(db::Database& db, int items, int lines) {
    std::mt19937 rng(7);
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Организация')");
    db::TableWriter places(db, "mestxr", {"c_org", "kod", "im"});
    db::TableWriter persons(db, "mol", {"c_xr", "kodmol", "im"});
    for (int p = 1; p <= 20; ++p) {
        places.insert({kOrg, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')),
                       QStringLiteral("Склад %1").arg(p)});
        for (int m = 1; m <= 5; ++m) {
            persons.insert({p, QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0')),
                            QStringLiteral("МОЛ %1-%2").arg(p).arg(m)});
        }
    }
    db::TableWriter m(db, "materspr", {"kod", "sch", "immat", "edizm"});
    db::TableWriter dop(db, "materspr_dop", {"c_mat", "groupmat"});
    db::TableWriter o(
        db, "ostatmat",
        {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb", "sch", "kolm", "summ"});
    auto placeOf = [](int i) {
        return QStringLiteral("%1").arg(1 + i % 20, 2, 10, QLatin1Char('0'));
    };
    auto personOf = [](int i) {
        return QStringLiteral("%1").arg(1 + (i / 20) % 5, 3, 10, QLatin1Char('0'));
    };
    for (int i = 1; i <= items; ++i) {
        m.insert({code(i), "105 34", QStringLiteral("Материал %1").arg(i), "шт"});
        dop.insert({i, ""});
        o.insert({kOrg, QDate(kYear, 1, 1), code(i), placeOf(i), personOf(i), "1", "105 34 000",
                  Quantity::fromWhole(100), Money::fromWhole(1000)});
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "vidb", "sumop"});
    db::TableWriter dv(db, "dvimat",
                       {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    for (int n = 1; n <= lines; ++n) {
        const int i = 1 + int(rng() % unsigned(items));
        const bool receipt = rng() % 2 == 0;
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(int(rng() % 365)), "43", QString::number(n)});
        const Money a = Money::fromWhole(1 + int(rng() % 50));
        ops.insert({n, receipt ? "105 34 000" : "401 20 272", receipt ? "302 34 730" : "105 34 000",
                    "1", a});
        dv.insert({n, n, receipt ? "20" : "30", code(i), Quantity::fromWhole(1), a, placeOf(i),
                   personOf(i)});
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 20'000));
    const int lines = int(bench::option(argc, argv, "--lines", 1'000'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, items, lines);
    std::printf("%d items, %d material lines written\n", items, lines);
    using namespace materials::inventories;
    InventoryFilters f;
    f.view = 3;
    f.from = QDate(kYear, 7, 1);
    f.to = QDate(kYear, 9, 30);
    f.kind = QStringLiteral("1");
    f.kinds = {QStringLiteral("1")};
    const QDate balanceDate(kYear, 1, 1);

    const auto runs = bench::alternate<long long>(
        rounds,
        [&] {
            const auto s = selectInventories(*db, f, kOrg, kYear, balanceDate);
            if (!s) {
                return -1LL;
            }
            const auto st = computeInventoryStatement(*db, kOrg, *s, f, {});
            return !st || st->rows.empty() ? -1LL : (long long)st->rows.back().summ_ok.units();
        },
        [&] {
            // The closing amount per place, person, item, account and kind, as the view groups
            // it: the balances and every line up to the period's end.
            long long total = 0;
            db->forEachRow(
                u"SELECT dv.kodxr, dv.kodmol, dv.kodmat, CASE WHEN dv.oper = '20' THEN "
                u"substr(o.schd, 1, 6) ELSE substr(o.schk, 1, 6) END, o.vidb, vsum(CASE WHEN "
                u"dv.oper = '20' THEN dv.summ ELSE -dv.summ END) FROM documents d JOIN operab o "
                u"ON o.counter = d.counter JOIN dvimat dv ON dv.id = o.id WHERE d.c_org = ? AND "
                u"d.datdok >= ? AND d.datdok <= ? AND o.vidb IN (?) GROUP BY 1, 2, 3, 4, 5",
                {kOrg, balanceDate, f.to, "1"},
                [&](const db::StreamedRow& r) { total += r.money(5).units(); });
            db->forEachRow(
                u"SELECT kodxr, kodmol, kodmat, sch, vidb, vsum(summ) FROM ostatmat WHERE "
                u"c_org = ? AND datoper = ? AND vidb IN (?) GROUP BY 1, 2, 3, 4, 5",
                {kOrg, balanceDate, "1"},
                [&](const db::StreamedRow& r) { total += r.money(5).units(); });
            return total;
        });
    bench::print("view 3 for July to September", "statement", "bare aggregate", runs);
    return runs.agree ? 0 : 2;
}
