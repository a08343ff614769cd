// A statement of 5,000 items: the balance on a date and the average price of each, over a
// year of 100,000 material lines of one organisation.
//   build/bin/bench_material

#include "shell/services/cls_material.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;
using namespace vorn::shell;

namespace {

constexpr int kItems = 5'000;
constexpr int kLines = 100'000;
constexpr int kOrg = 1;
constexpr int kYear = 2024;

QString code(int i) {
    return QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0'));
}

void seed(db::Database& db) {
    std::mt19937 rng(5);
    db::Transaction t(db);
    db::TableWriter items(db, "materspr", {"kod", "pruch", "cena"});
    db::TableWriter openings(
        db, "ostatmat",
        {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb", "sch", "kolm", "summ"});
    for (int i = 0; i < kItems; ++i) {
        items.insert({code(i), "2", Money::fromUnits(100 + i)});
        openings.insert({kOrg, QDate(kYear, 1, 1), code(i), "01", "001", "2", "105 36",
                         Quantity::fromWhole(100), Money::fromWhole(1000)});
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "vidb", "sumop"});
    db::TableWriter lines(db, "dvimat",
                          {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    for (int i = 0; i < kLines; ++i) {
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(int(rng() % 365)), "01"});
        const long long counter = i + 1;
        ops.insert({counter, "105 36 340", "105 36 440", "2", Money::fromWhole(10)});
        const bool issue = rng() % 2;
        lines.insert({counter, counter, issue ? "30" : "20", code(int(rng() % kItems)),
                      Quantity::fromWhole(1), Money::fromWhole(10), "01", "001"});
    }
    t.commit();
    std::printf("%lld material lines written\n",
                static_cast<long long>(db.scalar(u"SELECT count(*) FROM dvimat")->integer()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        return 1;
    }
    db->setCatalog(&schema::catalog());
    if (!schema::catalog().createMissing(*db)) {
        return 1;
    }
    seed(*db);
    QHash<QString, QString> settings;
    cls_Material m(*db, kOrg, kYear, [&](const QString& n, int, int, const QString& deflt) {
        return settings.value(n, deflt);
    });
    QElapsedTimer t;
    t.start();
    double total = 0;
    for (int i = 0; i < kItems; ++i) {
        total += m.GetPrihRashOnDate(QDate(kYear, 10, 1), code(i), "01", "001", "", "")
                     .kolm.toStored();
    }
    const double balances = t.nsecsElapsed() / 1e9;
    t.restart();
    double prices = 0;
    for (int i = 0; i < kItems; ++i) {
        prices += m.CalcCenaSr("30", false, QDate(kYear, 10, 1), code(i), "2", "01", "001")
                      .shown()
                      .toStored();
    }
    const double priced = t.nsecsElapsed() / 1e9;
    std::printf("%d items, %d material lines\n", kItems, kLines);
    std::printf("  balance on a date : %8.3f s  (%.0f items/s; quantity %.0f)\n", balances,
                kItems / balances, total);
    std::printf("  average price     : %8.3f s  (%.0f items/s; mean %.4f)\n", priced,
                kItems / priced, prices / kItems);
    return 0;
}
