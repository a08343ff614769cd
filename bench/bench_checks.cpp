// The 32 checks of a year's postings over a year of 200,000 postings of one organisation,
// with a chart of accounts, correspondences and classifiers of that year.
//   build/bin/bench_checks

#include "shell/checks/postingchecks.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;
using namespace vorn::shell;

namespace {

constexpr int kPostings = 200'000;
constexpr int kYear = 2023;
constexpr int kOrg = 1;

const char* kAccounts[] = {"401 20 225", "302 25 730", "201 11 510", "401 10 172", "302 21 830",
                           "206 26 560", "303 02 730", "401 20 272", "105 36 440", "304 05 226",
                           "101 34 410", "401 20 241", "502 11 226", "502 12 226", "206 31 660",
                           "209 30 560", "105 36 346", "303 05 730", "401 30 000", "210 02 180"};
const char* kStats[] = {"", "211", "225", "226", "241", "272", "310", "999"};
const char* kKinds[] = {"", "111", "244", "611", "852"};
const char* kSections[] = {"", "0701", "0104", "0709"};
const char* kDocKinds[] = {"01", "21", "24", "43", "90"};

void seed(db::Database& db) {
    std::mt19937 rng(11);
    auto pick = [&rng](auto& list) { return list[rng() % std::size(list)]; };
    db::Transaction t(db);
    for (const char* s : kAccounts) {
        db.insert(u"schetab", {{"fl_year", kYear}, {"sch", s}, {"an", rng() % 3 ? "" : "01"}});
        for (const char* k : kAccounts) {
            if (rng() % 3 == 0) {
                db.insert(u"korschb", {{"fl_year", kYear}, {"schd", s}, {"schk", k}});
            }
        }
    }
    for (const char* s : kStats) {
        db.insert(u"tsp14", {{"stat", s}, {"ret_urn", "vorn"}, {"fl_year", kYear}});
        for (const char* v : kKinds) {
            db.insert(u"pril5", {{"stat", s}, {"vrash", v}, {"fl_year", kYear}});
        }
    }
    for (const char* v : kKinds) {
        db.insert(u"tsp13", {{"vrash", v}, {"ret_urn", "vorn"}, {"fl_year", kYear}});
    }
    for (const char* r : kSections) {
        db.insert(u"tsp1n", {{"razdel", r}, {"ret_urn", "vorn"}, {"fl_year", kYear}});
        db.insert(u"pril6", {{"razdel", r}, {"vrash", "244"}, {"fl_year", kYear}});
    }
    db.insert(u"tsp15", {{"razdel", "000 01 05 02 01 10 0000 510"}, {"fl_year", kYear}});
    db.insert(u"tsp2n", {{"razdel", "000 1 13 02995 10 0000 130"}, {"fl_year", kYear}});
    db.insert(u"table_enumerate", {{"gr", "010"}, {"kod", "02"}});

    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab",
                        {"counter", "sumop", "schd", "schk", "stat", "vrash", "razdel", "cstat",
                         "vidb", "kspad", "kspak", "andopd", "kodandopd", "statan2", "id_means"});
    db::TableWriter lines(db, "dvimat", {"counter", "id", "oper", "summ"});
    const QDate first(kYear, 1, 1);
    long long id = 0;
    for (int i = 0; i < kPostings; ++i) {
        const long long counter = i / 3 + 1;
        if (i % 3 == 0) {
            docs.insert(
                {kOrg, first.addDays(int(rng() % 365)), pick(kDocKinds), QString::number(counter)});
        }
        const Money sum = Money::fromUnits(std::int64_t(rng() % 10'000'000));
        const bool source = rng() % 20 == 0;
        ops.insert({counter, sum, pick(kAccounts), pick(kAccounts), pick(kStats), pick(kKinds),
                    pick(kSections), rng() % 10 ? "0110012345" : "12345", rng() % 5 ? "2" : "4", "",
                    rng() % 2 ? "" : "01", source ? "И" : "",
                    source ? "000 01 05 02 01 1" + QString::number(rng() % 2) + " 0000 510" : "",
                    rng() % 2 ? "" : "805", rng() % 4 ? db::Value(1) : db::Value()});
        ++id;
        if (rng() % 3 == 0) {
            lines.insert({counter, id, "20", sum});
            lines.insert({counter, id, "30", rng() % 10 ? sum : sum - Money::fromUnits(1)});
        }
    }
    t.commit();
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
    const db::Catalog& catalog = schema::catalog();
    db->setCatalog(&catalog);
    if (!catalog.createMissing(*db)) {
        std::printf("the tables could not be made\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    seed(*db);
    std::printf("%d postings of one organisation in %d written in %.2f s\n", kPostings, kYear,
                t.nsecsElapsed() / 1e9);

    PublicVars vars;
    cls_Error rules(*db, vars, ui::installedOne());
    PostingChecks checks(*db, rules, kOrg, kYear);
    double total = 0;
    bool ok = true;
    for (const auto& c : PostingChecks::catalogue()) {
        t.restart();
        auto n = checks.count(c.number);
        const double s = t.nsecsElapsed() / 1e9;
        total += s;
        ok = ok && n.has_value();
        std::printf("  check %2d: %8lld hits  %8.3f s\n", c.number, n ? *n : -1LL, s);
    }
    std::printf("  all 32   :                 %8.3f s\n", total);
    checks.dropMaterialSets();
    return ok ? 0 : 1;
}
