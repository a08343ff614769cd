// The Checks over a database of many postings in five years and several organisations: the
// time of each step beside one pass over operab, and the packing alone. Then, as the yardstick,
// the same Checks over the same postings with the rules of the postings and documents dropped
// and no guard table, so that every bulk statement runs bare, as on tables without rules.
//   build/bin/bench_checks_routine [--postings N] [--organisations K] [--slow MS] [--bare 0]
// With --slow, every statement that took at least MS milliseconds is printed under its step;
// --bare 0 leaves the yardstick out.

#include "admin/checks/checks_routine.h"
#include "bench_support.h"
#include "bench_trace.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/prog_pack.h"
#include "shell/schema/kept_tables.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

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

// A database of the bench with its session; without its rules, the yardstick.
struct Bench {
    QTemporaryDir dir;
    db::Database* raw = nullptr;
    std::unique_ptr<shell::Session> session;
};

bool open(Bench& b, ui::Ui& ui, long long postings, int organisations, bool rules) {
    paths::setProgramFolder(b.dir.path());
    auto db = db::Database::open(b.dir.filePath("dat"));
    if (!db) {
        return false;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !seed(*db, postings, organisations)) {
        return false;
    }
    if (!rules) {
        auto names = db->query(
            u"SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name IN ('operab', "
            u"'documents', 'documents_dop')");
        if (!names) {
            return false;
        }
        for (auto r : *names) {
            if (!db->exec(QStringLiteral("DROP TRIGGER %1")
                              .arg(db::Database::quoteName(r[0].text())))) {
                return false;
            }
        }
        if (!db->exec(QStringLiteral("DROP TABLE %1")
                          .arg(QLatin1String(shell::schema::kept::kGuardTable)))) {
            return false;
        }
    }
    shell::PublicVars vars;
    vars.m_year = 2024;
    vars.m_pathdat = QStringLiteral("dat\\");
    b.raw = db.get();
    b.session = std::make_unique<shell::Session>(std::move(db), vars, ui);
    b.session->oadm.InsertParameter(QStringLiteral("default_istd_"),
                                    QStringLiteral("000 01 05 02 01 05 0000 510"), 1, 2024);
    return true;
}

double onePass(db::Database& db) {
    QElapsedTimer pass;
    pass.start();
    db.scalar(u"SELECT count(*), sum(sumop) FROM operab");
    return pass.nsecsElapsed() / 1e6;
}

using Steps = std::map<int, double>;

// A run of the Checks, each step printed in milliseconds and in passes of `passMs`.
Steps runOnce(Bench& b, ui::Ui& ui, double passMs, bool slow, const char* what, int round) {
    paths::setProgramFolder(b.dir.path());
    {
        // A pass taken again beside each run, for the reader: the machine is shared.
        std::printf("%s: one pass over operab before run %d: %.1f ms (load %s)\n", what, round,
                    onePass(*b.raw), qPrintable(bench::loadAverage()));
        Steps spent;
        QElapsedTimer clock;
        int current = 0;
        admin::ChecksRoutine checks(*b.session, ui, {}, false);
        checks.onStep = [&](int step) {
            if (current) {
                spent[current] = clock.nsecsElapsed() / 1e6;
            }
            current = step;
            if (slow) {
                std::printf("    step %d\n", step);
            }
            clock.restart();
        };
        QElapsedTimer whole;
        whole.start();
        checks.run();
        spent[current] = clock.nsecsElapsed() / 1e6;
        std::printf("%s run %d: %.1f ms in all\n", what, round, whole.nsecsElapsed() / 1e6);
        double rest = 0;
        for (const auto& [step, ms] : spent) {
            std::printf("  step %2d %10.1f ms  %6.2f passes\n", step, ms, ms / passMs);
            if (step != 33 && step != 34) {
                rest += ms;
            }
        }
        // The container's check and the pack read every page whatever the steps wrote.
        std::printf("%s run %d without steps 33 and 34: %.1f ms, %.2f passes\n", what, round,
                    rest, rest / passMs);
        return spent;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long postings = bench::option(argc, argv, "--postings", 1000000);
    const int organisations = int(bench::option(argc, argv, "--organisations", 4));
    double slow = double(bench::option(argc, argv, "--slow", 0));
    const bool bare = bench::option(argc, argv, "--bare", 1) != 0;
    ui::ScriptedUi ui;
    Bench kept;
    if (!open(kept, ui, postings, organisations, true)) {
        return 1;
    }
    if (slow > 0) {
        bench::traceSlow(kept.raw->handle(), &slow);
    }
    // The steps are counted in the median of five passes taken right after the seeding: on a
    // shared machine one pass alone may take several times its usual time.
    std::vector<double> passes;
    for (int i = 0; i < 5; ++i) {
        passes.push_back(onePass(*kept.raw));
    }
    const double passMs = bench::median(passes);
    std::printf("%lld postings in %d organisations; one pass over operab %.1f ms (median of "
                "%.1f, %.1f, %.1f, %.1f, %.1f); load %s\n",
                postings, organisations, passMs, passes[0], passes[1], passes[2], passes[3],
                passes[4], qPrintable(bench::loadAverage()));
    Bench plain;
    if (bare && !open(plain, ui, postings, organisations, false)) {
        return 1;
    }
    if (bare && slow > 0) {
        bench::traceSlow(plain.raw->handle(), &slow);
    }
    // Each run of the Checks on the kept tables is followed by the same run on the bare ones,
    // so that both meet about the same load.
    std::vector<Steps> ours;
    std::vector<Steps> theirs;
    for (int round = 1; round <= 2; ++round) {
        ours.push_back(runOnce(kept, ui, passMs, slow > 0, "kept", round));
        if (bare) {
            theirs.push_back(runOnce(plain, ui, passMs, slow > 0, "bare", round));
        }
    }
    QElapsedTimer pack;
    pack.start();
    shell::prog_pack(*kept.raw, kept.session->oerror);
    std::printf("prog_pack alone %.1f ms\n", pack.nsecsElapsed() / 1e6);
    if (!bare) {
        return 0;
    }
    std::printf("one pass over operab now: kept %.1f ms, bare %.1f ms (load %s)\n",
                onePass(*kept.raw), onePass(*plain.raw), qPrintable(bench::loadAverage()));
    // The steps side by side, in passes of the first pass; those that took a pass or more in
    // either.
    for (int round = 0; round < 2; ++round) {
        std::printf("run %d, passes: step  kept  bare  (kept - bare)\n", round + 1);
        double a = 0;
        double b = 0;
        for (const auto& [step, ms] : ours[std::size_t(round)]) {
            const auto other = theirs[std::size_t(round)].find(step);
            const double t = other == theirs[std::size_t(round)].end() ? 0 : other->second;
            if (step != 33 && step != 34) {
                a += ms;
                b += t;
            }
            if (ms >= passMs || t >= passMs) {
                std::printf("  %2d %8.2f %8.2f %8.2f\n", step, ms / passMs, t / passMs,
                            (ms - t) / passMs);
            }
        }
        std::printf("  without 33 and 34: kept %.2f, bare %.2f, kept - bare %.2f\n", a / passMs,
                    b / passMs, (a - b) / passMs);
    }
    return 0;
}
