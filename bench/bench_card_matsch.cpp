// The card of one account (105 34 000) for July over a year of a million material lines on
// three accounts, beside the bare indexed aggregates of the same figures and the month's
// lines read in the card's order. Both give the closing balance, the closing material sum
// and the count of the month's lines, in kopecks.
//   build/bin/bench_card_matsch [--items N] [--lines N] [--rounds N]

#include "bench_support.h"
#include "materials/cards/card_matsch.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <tuple>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

const char* const kGroups[] = {"105 34", "105 36", "101 34"};

QString code(int i) {
    return QStringLiteral("M%1").arg(i, 7, 10, QLatin1Char('0'));
}

void seed(db::Database& db, int items, int lines) {
    std::mt19937 rng(11);
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Организация')");
    db::TableWriter m(db, "materspr", {"kod", "sch", "immat", "edizm"});
    db::TableWriter dop(db, "materspr_dop", {"c_mat", "groupmat"});
    db::TableWriter o(
        db, "ostatmat",
        {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb", "sch", "kolm", "summ"});
    db::TableWriter b(db, "ostatb", {"c_org", "data", "sch", "vidb", "sumd", "sumk"});
    auto groupOf = [](int i) { return QString::fromLatin1(kGroups[i % 3]); };
    for (int i = 1; i <= items; ++i) {
        m.insert({code(i), groupOf(i), QStringLiteral("Материал %1").arg(i), "шт"});
        dop.insert({i, ""});
        o.insert({kOrg, QDate(kYear, 1, 1), code(i), "01", "001", "1", groupOf(i) + " 000",
                  Quantity::fromWhole(100), Money::fromWhole(1000)});
    }
    for (const char* g : kGroups) {
        b.insert({kOrg, QDate(kYear, 1, 1), QString::fromLatin1(g) + " 000", "1",
                  Money::fromWhole(1000LL * items / 3), Money()});
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok", "soder"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "vidb", "sumop"});
    db::TableWriter dv(db, "dvimat",
                       {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    for (int n = 1; n <= lines; ++n) {
        const int i = 1 + int(rng() % unsigned(items));
        const QString account = groupOf(i) + " 340";
        const bool receipt = rng() % 2 == 0;
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(int(rng() % 365)), "43", QString::number(n),
                     "операция"});
        const Money a = Money::fromWhole(1 + int(rng() % 50));
        ops.insert({n, receipt ? account : "401 20 272", receipt ? "302 34 730" : account, "1", a});
        dv.insert({n, n, receipt ? "20" : "30", code(i), Quantity::fromWhole(1), a, "01", "001"});
    }
    t.commit();
}

using Result = std::tuple<long long, long long, long long>;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 30'000));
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
    materials::CardFilter f;
    f.from = QDate(kYear, 7, 1);
    f.to = QDate(kYear, 7, 31);
    f.sch = QStringLiteral("105 34 000");
    f.vidbs = {QStringLiteral("1")};
    const QDate d0(kYear, 1, 1);
    const QString part = QStringLiteral("105 34");

    const auto runs = bench::alternate<Result>(
        rounds,
        [&] {
            const auto c = materials::computeCardMatSch(*db, kOrg, kYear, d0, d0, f);
            if (!c) {
                return Result{-1, -1, -1};
            }
            long long count = 0;
            for (const auto& r : c->rows) {
                count += r.formatline == 0 ? 1 : 0;
            }
            return Result{c->E.units(), c->M1.units(), count};
        },
        [&] {
            // S0, then the money changes from D0 to the end, then the material sums from D0 to
            // the end over the stored balances, then the month's lines in the card's order.
            long long s0 = 0, e = 0, m1 = 0, count = 0;
            db->forEachRow(
                u"SELECT vsum(sumd) - vsum(sumk) FROM ostatb WHERE c_org = ? AND "
                u"data = ? AND substr(sch, 1, 6) = ? AND vidb IN (?)",
                {kOrg, d0, part, "1"}, [&](const db::StreamedRow& r) { s0 = r.money(0).units(); });
            db->forEachRow(
                u"SELECT vsum(CASE WHEN substr(o.schd, 1, 6) = ?1 THEN o.sumop ELSE 0 END) - "
                u"vsum(CASE WHEN substr(o.schk, 1, 6) = ?1 THEN o.sumop ELSE 0 END) FROM "
                u"documents d JOIN operab o ON o.counter = d.counter WHERE d.c_org = ?2 AND "
                u"d.datdok >= ?3 AND d.datdok <= ?4 AND o.vidb IN ('1')",
                {part, kOrg, d0, f.to},
                [&](const db::StreamedRow& r) { e = s0 + r.money(0).units(); });
            db->forEachRow(
                u"SELECT vsum(summ) FROM ostatmat WHERE c_org = ? AND datoper = ? "
                u"AND substr(sch, 1, 6) = ? AND vidb IN (?)",
                {kOrg, d0, part, "1"}, [&](const db::StreamedRow& r) { m1 = r.money(0).units(); });
            db->forEachRow(
                u"SELECT vsum(CASE WHEN dv.oper = '20' AND substr(o.schd, 1, 6) = ?1 THEN "
                u"dv.summ WHEN dv.oper = '30' AND substr(o.schk, 1, 6) = ?1 THEN -dv.summ ELSE "
                u"0 END) FROM documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv "
                u"ON dv.id = o.id WHERE d.c_org = ?2 AND d.datdok >= ?3 AND d.datdok <= ?4 AND "
                u"o.vidb IN ('1') AND trim(d.koddok) <> '90' AND (substr(o.schd, 1, 6) = ?1 OR "
                u"substr(o.schk, 1, 6) = ?1)",
                {part, kOrg, d0, f.to},
                [&](const db::StreamedRow& r) { m1 += r.money(0).units(); });
            db->forEachRow(
                u"SELECT d.counter, o.id, d.datdok, d.numdok, d.soder, o.schd, o.schk, o.sumop, "
                u"dv.oper, dv.kodmat, dv.kolm, dv.summ FROM documents d JOIN operab o ON "
                u"o.counter = d.counter JOIN dvimat dv ON dv.id = o.id WHERE d.c_org = ?2 AND "
                u"d.datdok >= ?3 AND d.datdok <= ?4 AND o.vidb IN ('1') AND trim(d.koddok) <> "
                u"'90' AND (substr(o.schd, 1, 6) = ?1 OR substr(o.schk, 1, 6) = ?1) ORDER BY "
                u"d.datdok, d.counter, o.id",
                {part, kOrg, f.from, f.to}, [&](const db::StreamedRow&) { ++count; });
            return Result{e, m1, count};
        });
    bench::print("the card of 105 34 000 for July", "card", "bare aggregates", runs);
    return runs.agree ? 0 : 2;
}
