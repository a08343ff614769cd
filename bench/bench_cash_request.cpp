// The lines page of a cash expense request of a document of 3,000 operations: the request
// editor opened on it (the lines rebuilt from the operations, the page's query with the codes
// laid out, the sum and the VAT), beside the least that such a page must do: the rebuild of
// the lines and the page's query alone. The medians and their ratio are printed; the goal is
// within one and a half times.
//   build/bin/bench_cash_request                        3,000 operations, 5 rounds
//   build/bin/bench_cash_request --operations 500 --rounds 3

#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/requests/form_print_24_zr.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel.h"
#include "ui/panels/panel_windows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
constexpr int kYear = 2024;

struct Outcome {
    long long rows = 0;
    long long kopecks = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The page shows no progress and asks for no choice.
class NoWindows : public panels::PanelWindows {
public:
    std::unique_ptr<panels::ProgressWindow> openProgress(const shell::XValue&, const shell::XValue&,
                                                         const shell::XValue&) override {
        return nullptr;
    }
    int chooseFromList(const panels::ListArray&, const shell::XValue&, const shell::XValue&,
                       const shell::XValue&) override {
        return -1;
    }
};

std::int64_t seed(db::Database& db, int operations) {
    db::Transaction t(db);
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok", "rsch"});
    db::TableWriter ops(db, "operab",
                        {"counter", "schd", "schk", "sumop", "statadm", "razdel", "cstat", "vrash",
                         "stat", "statdop", "andopd", "kodandopd"});
    docs.insert({kOrg, QDate(kYear, 3, 5), "24", "1", "03234643"});
    const std::int64_t counter = db.lastInsertId();
    for (int i = 0; i < operations; ++i) {
        const bool income = i % 10 == 0;
        const bool financing = i % 25 == 0;
        ops.insert({qlonglong(counter), financing ? "031" : "401 20 241", "201 11 610",
                    1.25 + i % 7, "075", "0701",
                    QStringLiteral("01100%1").arg(i % 99999, 5, 10, QChar('0')), "611", "241",
                    QString::number(i % 50), income ? "Д" : "",
                    income ? "182 1 01 02010 01 1000 110" : ""});
    }
    db.insert(u"ZR_Docum", {{"ID_Docum", qlonglong(counter)}, {"Stavka_NDS", 20}});
    t.commit();
    return counter;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int operations = int(bench::option(argc, argv, "--operations", 3'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    const std::int64_t counter = seed(*db, operations);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    db::Database& data = session.database();
    NoWindows windows;
    panels::ad_main_functions functions(data, session.pub, windows);
    // The first opening makes the lines; the rounds refresh them, as every later opening does.
    {
        treasury::form_print_24_zr first(session);
        first.Init(counter);
    }
    const auto lined = [&]() {
        const auto rows = data.query(
            u"SELECT count(*), vsum(o.sumop) FROM operab o JOIN ZR_DocumTable z ON "
            u"z.ID = o.ID_ZR_Doc WHERE o.counter = ? AND o.ID_ZR_Doc > 0",
            {counter});
        return std::pair{(*rows)[0][0].integer(), (*rows)[0][1].money().units()};
    };

    const auto runs = bench::alternate<Outcome>(
        rounds,
        [&](bench::Stopwatch& watch) {
            treasury::form_print_24_zr form(session);
            panels::GridPanelState panel(data, session.pub, functions, answers);
            form.Init(counter);
            form.describeLines(panel, {});
            if (!panel.Init()) {
                std::exit(1);
            }
            watch.stop();
            return Outcome{panel.model().rowCount(), form.m_SUM_DOC.units()};
        },
        [&](bench::Stopwatch& watch) {
            session.oorg.ZR_Docum_Update_Table(-1, counter, false, false);
            const auto rows = data.query(
                u"SELECT zr_viewkbk(z.KBK_PAY, z.ADD_Klass_PAY, z.TYPE_KBK_PAY), "
                u"zr_viewkbk(z.KBK_RCP, z.ADD_Klass_RCP, z.TYPE_KBK_RCP), o.sumop, "
                u"z.PURPOSE_KBK, z.NOTE_KBK, o.id, z.ID FROM operab o LEFT JOIN ZR_DocumTable z "
                u"ON z.ID = o.ID_ZR_Doc AND o.ID_ZR_Doc > 0 WHERE o.counter = ? ORDER BY o.id",
                {counter});
            watch.stop();
            return Outcome{(long long)rows->size(), lined().second};
        });
    const auto [count, kopecks] = lined();
    std::printf("%lld lines of %d operations, %lld.%02lld\n", count, operations, kopecks / 100,
                kopecks % 100);
    bench::print(QStringLiteral("The lines page of a request of %1 operations")
                     .arg(operations)
                     .toUtf8()
                     .constData(),
                 "the request editor", "rebuild and the page's query", runs);
    return runs.agree ? 0 : 1;
}
