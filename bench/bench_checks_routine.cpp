// The Checks over a database of many postings in five years and several organisations: the
// time of each step beside one pass over operab, and the packing alone.
//   build/bin/bench_checks_routine [--postings N] [--organisations K]

#include "admin/checks/checks_routine.h"
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/prog_pack.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace vorn;

namespace {

bool seed(db::Database& db, long long postings, int organisations) {
    db::Transaction t(db);
    for (int o = 1; o <= organisations; ++o) {
        if (!db.insert(u"konfigb", {{"organ", QStringLiteral("org %1").arg(o)}})) {
            return false;
        }
    }
    db::TableWriter documents(db, "documents", {"c_org", "datdok", "numdok"});
    db::TableWriter operations(db, "operab",
                               {"counter", "sumop", "schd", "schk", "kspad", "kodad", "id_means"});
    const char* accounts[] = {"201 11 510", "401 20 225", "302 25 730", "210 03 560"};
    std::int64_t counter = 0;
    for (long long i = 0; i < postings; ++i) {
        if (i % 4 == 0) {
            const int year = 2020 + int(i / 4 % 5);
            const int org = 1 + int(i / 20 % organisations);
            if (!documents.insert(
                    {org, QStringLiteral("%1-06-15").arg(year), QString::number(i)})) {
                return false;
            }
            counter = db.lastInsertId();
        }
        if (!operations.insert({counter, 1.5, accounts[i % 4], accounts[(i + 1) % 4],
                                i % 7 ? "03" : "", i % 7 ? "A" : "B",
                                i % 11 ? db::Value(0) : db::Value()})) {
            return false;
        }
    }
    return t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long postings = bench::option(argc, argv, "--postings", 1000000);
    const int organisations = int(bench::option(argc, argv, "--organisations", 4));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.filePath("dat"));
    if (!db) {
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !seed(*db, postings, organisations)) {
        return 1;
    }
    ui::ScriptedUi ui;
    shell::PublicVars vars;
    vars.m_year = 2024;
    vars.m_pathdat = QStringLiteral("dat\\");
    db::Database* raw = db.get();
    shell::Session session(std::move(db), vars, ui);
    session.oadm.InsertParameter(QStringLiteral("default_istd_"),
                                 QStringLiteral("000 01 05 02 01 05 0000 510"), 1, 2024);

    QElapsedTimer pass;
    pass.start();
    raw->scalar(u"SELECT count(*), sum(sumop) FROM operab");
    const double passMs = pass.nsecsElapsed() / 1e6;
    std::printf("%lld postings in %d organisations; one pass over operab %.1f ms\n", postings,
                organisations, passMs);

    for (int round = 1; round <= 2; ++round) {
        // A pass taken again beside each run, for the reader: the machine is shared. The steps
        // are counted in the pass taken right after the seeding, as they always were.
        QElapsedTimer again;
        again.start();
        raw->scalar(u"SELECT count(*), sum(sumop) FROM operab");
        std::printf("one pass over operab before run %d: %.1f ms\n", round,
                    again.nsecsElapsed() / 1e6);
        std::map<int, double> spent;
        QElapsedTimer clock;
        int current = 0;
        admin::ChecksRoutine checks(session, ui, {}, false);
        checks.onStep = [&](int step) {
            if (current) {
                spent[current] = clock.nsecsElapsed() / 1e6;
            }
            current = step;
            clock.restart();
        };
        QElapsedTimer whole;
        whole.start();
        checks.run();
        spent[current] = clock.nsecsElapsed() / 1e6;
        std::printf("run %d: %.1f ms in all\n", round, whole.nsecsElapsed() / 1e6);
        double rest = 0;
        for (const auto& [step, ms] : spent) {
            std::printf("  step %2d %10.1f ms  %6.2f passes\n", step, ms, ms / passMs);
            if (step != 33 && step != 34) {
                rest += ms;
            }
        }
        // The container's check and the pack read every page whatever the steps wrote.
        std::printf("run %d without steps 33 and 34: %.1f ms, %.2f passes\n", round, rest,
                    rest / passMs);
    }
    QElapsedTimer pack;
    pack.start();
    shell::prog_pack(*raw, session.oerror);
    std::printf("prog_pack alone %.1f ms\n", pack.nsecsElapsed() / 1e6);
    return 0;
}
