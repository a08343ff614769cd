// The parental-fee hub over a large kindergarten: 3,000 children in 60 groups, three years of
// monthly accrual and payment lines (about 216,000 lines). Times the loads a user makes by
// moving down a register's upper list: the stays of 300 children (register 1) and the lines
// of every group's accrual and payment batch of a month (registers 7 and 8), with the
// indexes of the catalog and again without the per-row ones.
//   build/bin/bench_parentalfee_hub

#include "bench_database.h"
#include "parentalfees/hub/form_rod_plata_slovar.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

constexpr int kOrg = 1;
constexpr int kGroups = 60;
constexpr int kChildren = 3'000;
constexpr int kMonths = 36;

class NoWindows : public panels::PanelWindows {
public:
    std::unique_ptr<panels::ProgressWindow> openProgress(const shell::XValue&,
                                                         const shell::XValue&,
                                                         const shell::XValue&) override {
        return nullptr;
    }
    int chooseFromList(const panels::ListArray&, const shell::XValue&, const shell::XValue&,
                       const shell::XValue&) override {
        return -1;
    }
};

void seed(db::Database& db) {
    db::Transaction t(db);
    db.exec(u"INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10)");
    db.exec(u"INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1)");
    db::TableWriter groups(db, "RP_Grup", {"ID", "Name", "ID_Org", "ID_GrafRab"});
    for (int g = 1; g <= kGroups; ++g) {
        groups.insert({g, QStringLiteral("Группа %1").arg(g), kOrg, 1});
    }
    db::TableWriter children(db, "RP_Deti", {"ID", "NameF", "NameN", "ID_Org", "Sch"});
    db::TableWriter stays(db, "RP_Uchet", {"DateSt", "DateFn", "ID_Deti", "ID_Grup", "ID_Lgota"});
    for (int c = 1; c <= kChildren; ++c) {
        children.insert({c, QStringLiteral("Фамилия%1").arg(c, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Имя"), kOrg, QString::number(c)});
        const int g = 1 + c % kGroups;
        stays.insert({QDate(2022, 1, 1), QDate(2023, 6, 30), c, g, 1});
        stays.insert({QDate(2023, 7, 1), QString(), c, 1 + (g % kGroups), 1});
    }
    db::TableWriter accruals(db, "RP_Nachisl", {"ID", "ID_Grup", "Date", "ID_Provodka"});
    db::TableWriter accrualLines(db, "RP_NachislList", {"ID_Nachisl", "ID_Dety", "Kof", "Summa"});
    db::TableWriter batches(db, "RP_Viplate", {"ID", "ID_Grup", "Data"});
    db::TableWriter payments(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    int header = 0;
    for (int m = 0; m < kMonths; ++m) {
        const QDate first = QDate(2022, 1, 1).addMonths(m);
        for (int g = 1; g <= kGroups; ++g) {
            ++header;
            accruals.insert({header, g, first, -1});
            batches.insert({header, g, first});
            for (int c = g; c <= kChildren; c += kGroups) {
                accrualLines.insert({header, c, 1.0, 2000.0});
                payments.insert({header, c, -1, 2000.0, first.addDays(4)});
            }
        }
    }
    t.commit();
}

// Loads panel 1 of the register, then panel 2 for each of the first `rows` rows.
double walk(form_rod_plata_slovar& hub, int number, int rows) {
    form_rod_plata_slovar::Arguments a;
    a.iNum = number;
    QElapsedTimer timer;
    timer.start();
    hub.Init(a);
    auto& upper = hub.panel(form_rod_plata_slovar::Panel1);
    const int n = std::min(rows, upper.model().rowCount());
    for (int r = 0; r < n; ++r) {
        upper.rowChanged(r);
        hub.m_updategrild2();
    }
    return double(timer.nsecsElapsed()) / 1e6 / std::max(1, n);
}

void run(db::Database& db, shell::PublicVars& vars, const char* title) {
    NoWindows windows;
    panels::ad_main_functions f(db, vars, windows);
    ui::ScriptedUi quiet;
    form_rod_plata_slovar::Services s;
    s.workDate = [] { return QDate(2024, 3, 15); };
    form_rod_plata_slovar hub(db, vars, f, quiet, s);
    std::printf("%s\n", title);
    std::printf("  register 1, stays of a child:        %8.2f ms a row\n", walk(hub, 1, 300));
    std::printf("  register 7, lines of an accrual:     %8.2f ms a row\n", walk(hub, 7, 60));
    std::printf("  register 8, lines of a batch:        %8.2f ms a row\n", walk(hub, 8, 60));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = bench::freshDatabase(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    seed(*db);
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    run(*db, vars, "with the catalog's indexes");
    for (const char* ix : {"rp_nachisllist_nachisl", "rp_uchet_deti", "rp_viplatelist_batch"}) {
        db->exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(ix)));
    }
    run(*db, vars, "without the per-row indexes");
    return 0;
}
