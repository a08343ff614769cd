// The entry set and the analytics join of a reporting run over a year of 200,000 postings,
// beside the bare join of the same documents and operations with their correspondences and
// analytic items, read once.
//   build/bin/bench_reporting [--postings N] [--rounds N]

#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "reporting/analytics_join.h"
#include "reporting/entry_set.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
constexpr int kPerDocument = 4;

const char* const kPairs[][2] = {{"302 11 730", "201 11 510"}, {"401 20 211", "302 11 730"},
                                 {"304 06 831", "201 11 610"}, {"206 21 560", "201 11 610"},
                                 {"401 10 130", "205 31 560"}, {"105 36 340", "302 34 730"},
                                 {"401 20 241", "101 34 310"}, {"209 30 560", "401 10 130"}};
constexpr int kPairCount = int(std::size(kPairs));

void seed(db::Database& db, int postings) {
    db::Transaction t(db);
    // One pair without a journal: its postings stay out of the join.
    for (int i = 0; i < kPairCount; ++i) {
        db.insert(u"korschb", {{"fl_year", kYear},
                               {"schd", kPairs[i][0]},
                               {"schk", kPairs[i][1]},
                               {"zur", i == 3 ? "" : "2"}});
    }
    db.insert(u"spanalb", {{"c_org", kOrg}, {"kod", "03"}});
    const auto kind = db.lastInsertId();
    db::TableWriter items(db, "analb", {"c_an", "kodan", "im"});
    for (int i = 1; i <= 2000; ++i) {
        items.insert({kind, QString::number(i), QStringLiteral("Контрагент %1").arg(i)});
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok", "soder"});
    db::TableWriter ops(db, "operab",
                        {"counter", "schd", "schk", "sumop", "vidb", "razdel", "stat", "cstat",
                         "vrash", "kspad", "kodad", "kspak", "kodak"});
    const int documents = postings / kPerDocument;
    for (int d = 1; d <= documents; ++d) {
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(d % 360), "01", QString::number(d),
                     QStringLiteral("Оплата по договору %1").arg(d)});
        for (int k = 0; k < kPerDocument; ++k) {
            const auto& pair = kPairs[(d + k) % kPairCount];
            ops.insert({d, pair[0], pair[1], Money::fromUnits(100 + d), (d + k) % 3 ? "2" : "4",
                        "0702", "211", "0110000590", "111", "03",
                        QString::number(1 + (d + k) % 2000), "00", ""});
        }
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int postings = int(bench::option(argc, argv, "--postings", 200'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, postings);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 12, 15));
    db::Database& base = session.database();

    // The run of December over the whole year, kinds 2 and 4, from the tables themselves.
    reporting::RunValues v;
    v.year = kYear;
    v.reportMonth = 12;
    v.openingMonth = 1;
    v.orgList = QString::number(kOrg);
    v.organisations = {kOrg};
    v.kinds = {"2", "4"};
    v.reportQuarter = 4;
    v.firstDay = QDate(kYear, 1, 1);
    v.balanceDate = v.firstDay;
    v.endBound = QDate(kYear + 1, 1, 1);
    const reporting::SourceSets sets;

    const auto r = bench::alternate<long long>(
        rounds,
        [&] {
            if (!reporting::buildEntrySet(session, v, sets) ||
                !reporting::buildAnalyticsJoin(session, v)) {
                return -1LL;
            }
            const auto c = base.scalar(u"SELECT count(*) FROM tmp_cursor_gl10");
            return c ? c->integer() : -1LL;
        },
        [&] {
            // The same documents and operations with their pairs and items, read once.
            long long rows = 0;
            base.forEachRow(
                u"SELECT d.counter, o.id, o.schd, o.schk, o.sumop, a.im FROM documents d "
                u"JOIN operab o ON o.counter = d.counter JOIN korschb k ON k.fl_year = ? AND "
                u"k.schd = o.schd AND k.schk = o.schk AND k.zur <> '' "
                u"LEFT JOIN spanalb s ON s.c_org = d.c_org AND s.kod = o.kspad "
                u"LEFT JOIN analb a ON a.c_an = s.c_tab AND a.kodan = o.kodad "
                u"WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok < ? AND d.koddok <> '90' "
                u"AND o.vidb IN ('2', '4')",
                {kYear, kOrg, v.firstDay, v.endBound}, [&](const db::StreamedRow&) { ++rows; });
            return rows;
        });
    std::printf("%d postings, %lld joined\n", postings, r.result);
    bench::print("The entry set and the analytics join", "reporting steps 4 and 6", "bare join", r);
    return r.agree ? 0 : 1;
}
