// The registry of cash-withdrawal requests over 20,000 requests of three years by default, each
// of the posted ones with its posting document, both filter switches off so that every year is
// listed: the registry's master list (the client's and the Treasury body's names, the posting's
// number and date, formatted, in the registry's order) as the form reads it on opening, beside
// the bare select of the same requests through the organisation's index, in index order: once
// with the names and the posting read by their keys, unformatted, and once with the request's
// own fields alone. The sides run in turn over several rounds and must give the same keys. The
// goal is to stay within 1.5 times the first select; the second ratio shows what reading the
// names and postings costs.
//   build/bin/bench_rf_slovar [--requests N] [--rounds R]

#include "bench_database.h"
#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/registries/form_rf_slovar.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <set>

using namespace vorn;

namespace {

constexpr int kOrg = 7;
constexpr int kClients = 300;

bool seed(db::Database& db, long long count) {
    db::Transaction tx(db);
    return tx.isActive() &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO bankrekb (c_tab, org, mn_ok) "
               u"SELECT i, 'Учреждение ' || i, 'УФК ' || (i % 7) FROM n",
               {kClients}) &&
           // Two requests in three are posted, each by a document of its own.
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO documents (counter, c_org, koddok, numdok, datdok) "
               u"SELECT i, ?, '22', i, date('2022-01-01', '+' || (i % 1095) || ' days') "
               u"FROM n WHERE i % 3 <> 0",
               {count, kOrg}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO operab (counter, bvisible, sumop, razdel, cstat, vrash, stat) "
               u"SELECT i, 1, i % 1000, '0701', '0110012345', '244', '226' "
               u"FROM n WHERE i % 3 <> 0",
               {count}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO RF_Zayvka (ID_Org, Num_ZVK, Date_ZVK, LS_PAY, ID_Org_RCP, "
               u"ID_Org_PAY, ID_Doc) "
               u"SELECT CASE WHEN i % 10 = 0 THEN ? ELSE ? END, i % 500, "
               u"date('2022-01-01', '+' || (i % 1095) || ' days'), '0323' || i, "
               u"i % ? + 1, CASE WHEN i % 4 = 0 THEN 0 ELSE i % 50 + 1 END, "
               u"CASE WHEN i % 3 <> 0 THEN i ELSE 0 END FROM n",
               {count, kOrg + 1, kOrg, kClients}) &&
           tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long count = bench::option(argc, argv, "--requests", 20'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 9));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = bench::freshDatabase(dir.filePath(QStringLiteral("dat")));
    if (!db || !seed(*db, count)) {
        std::fprintf(stderr, "the requests were not written\n");
        return 1;
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = 2024;
    shell::Session session(std::move(db), vars, answers, QDate(2024, 12, 15));
    session.oorg.SetParamAdmins(QStringLiteral("m_Start"), QStringLiteral("F"), 0);
    session.oorg.SetParamAdmins(QStringLiteral("m_Finish"), QStringLiteral("F"), 0);
    db::Database& d = session.database();
    shell::FormRegistry forms;

    using Keys = std::set<long long>;
    auto keysOf = [](const db::Rows& rows) {
        Keys keys;
        const int id = rows.column(u"ID");
        for (const auto& r : rows.data) {
            keys.insert(r[std::size_t(id)].integer());
        }
        return keys;
    };
    auto ours = [&](bench::Stopwatch& watch) -> Keys {
        treasury::form_rf_slovar form(session, forms);
        if (!form.Init(2)) {
            return {};
        }
        watch.stop();
        return keysOf(form.master());
    };
    auto bare = [&](const char16_t* sql) {
        return [&d, &keysOf, sql](bench::Stopwatch& watch) -> Keys {
            const auto rows = d.query(QStringView(sql), {kOrg});
            watch.stop();
            return rows ? keysOf(*rows) : Keys{};
        };
    };
    // The names and the posting by their keys, unformatted, in the index's order.
    const char16_t* withNames =
        u"SELECT z.Num_ZVK, z.Date_ZVK, z.LS_PAY, r.org, r.mn_ok, p.org, d.numdok, d.datdok, "
        u"z.ID, z.ID_Doc FROM RF_Zayvka z LEFT JOIN bankrekb r ON r.c_tab = z.ID_Org_RCP "
        u"LEFT JOIN bankrekb p ON p.c_tab = z.ID_Org_PAY "
        u"LEFT JOIN documents d ON d.counter = z.ID_Doc "
        u"WHERE z.ID_Org = ? ORDER BY z.ID_Org, z.Date_ZVK";
    const char16_t* ownFields =
        u"SELECT Num_ZVK, Date_ZVK, LS_PAY, ID_Org_RCP, ID_Org_PAY, ID, ID_Doc "
        u"FROM RF_Zayvka WHERE ID_Org = ? ORDER BY ID_Org, Date_ZVK";
    const auto runs = bench::alternate<Keys>(rounds, ours, bare(withNames));
    bench::print("the registry of cash-withdrawal requests of three years", "the registry",
                 "bare indexed select with names", runs);
    std::printf("  rows: %zu of %lld requests\n", runs.result.size(), count);
    std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
    const auto own = bench::alternate<Keys>(rounds, ours, bare(ownFields));
    bench::print("the same registry beside the requests' own fields", "the registry",
                 "bare indexed select of requests", own);
    return runs.agree && own.agree && own.result == runs.result && !runs.result.empty() ? 0 : 1;
}
