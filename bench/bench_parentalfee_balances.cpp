// The month's balances of the parental-fee hub over a large kindergarten: 5,000 children in
// 100 groups, a year of monthly accrual and payment lines (120,000 lines) and 2,000
// transfers. Times the load of the settlements register (the groups' balances above, the
// first group's children below) and the move to another group, beside one grouped sum of
// the same accrual and payment lines read in the same run. The goal: within 3 times the sum.
//   build/bin/bench_parentalfee_balances

#include "bench_database.h"
#include "parentalfees/hub/computed_rows.h"
#include "parentalfees/hub/form_rod_plata_slovar.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

constexpr int kOrg = 1;
constexpr int kGroups = 100;
constexpr int kChildren = 5'000;
constexpr int kMonths = 12;
constexpr int kTransfers = 2'000;
constexpr int kRuns = 5;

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
        groups.insert({g, QStringLiteral("Группа %1").arg(g, 3, 10, QLatin1Char('0')), kOrg, 1});
    }
    db::TableWriter children(db, "RP_Deti", {"ID", "NameF", "NameN", "ID_Org", "Sch"});
    db::TableWriter stays(db, "RP_Uchet", {"DateSt", "DateFn", "ID_Deti", "ID_Grup", "ID_Lgota"});
    db::TableWriter openings(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    for (int c = 1; c <= kChildren; ++c) {
        children.insert({c, QStringLiteral("Фамилия%1").arg(c, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Имя"), kOrg, QString::number(c)});
        stays.insert({QDate(2023, 1, 1), QString(), c, 1 + c % kGroups, 1});
        if (c % 4 == 0) {
            openings.insert({0, c, 1 + c % kGroups, -150.0, QString()});
        }
    }
    db::TableWriter accruals(db, "RP_Nachisl", {"ID", "ID_Grup", "Date", "ID_Provodka"});
    db::TableWriter accrualLines(db, "RP_NachislList",
                                 {"ID_Nachisl", "ID_Dety", "Kof", "Summa", "DateKor"});
    db::TableWriter batches(db, "RP_Viplate", {"ID", "ID_Grup", "Data"});
    db::TableWriter payments(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    int header = 0;
    for (int m = 0; m < kMonths; ++m) {
        const QDate first = QDate(2023, 4, 1).addMonths(m);
        for (int g = 1; g <= kGroups; ++g) {
            ++header;
            accruals.insert({header, g, first, -1});
            batches.insert({header, g, first});
            for (int c = g % kGroups; c <= kChildren; c += kGroups) {
                if (c == 0) {
                    continue;
                }
                accrualLines.insert({header, c, 1.0, 2000.0, QString()});
                payments.insert({header, c, -1, 1900.0 + c % 7, first.addDays(4)});
            }
        }
    }
    db::TableWriter transfers(db, "RP_Transfer",
                              {"ID_Deti", "Summa", "DateIn", "ID_GrupIn", "DateOut", "ID_GrupOut",
                               "ID_Org"});
    for (int i = 0; i < kTransfers; ++i) {
        const int c = 1 + (i * 7) % kChildren;
        const QDate out = QDate(2023, 5, 1).addMonths(i % kMonths);
        transfers.insert(
            {c, 100.0, out.addDays(-1), 1 + c % kGroups, out, 1 + (c + 1) % kGroups, kOrg});
    }
    t.commit();
}

double ms(QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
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
    shell::AdmParameters parameters(*db, vars);
    shell::cls_Date date(vars, QDate(2024, 3, 15));
    ui::ScriptedUi quiet;
    shell::cls_Org oorg(*db, vars, parameters, date, quiet);
    NoWindows windows;
    panels::ad_main_functions f(*db, vars, windows);
    ComputedRows rows(*db, oorg, [&vars] { return vars.m_kodorg; });
    form_rod_plata_slovar::Services s;
    s.workDate = [] { return QDate(2024, 3, 15); };
    s.computedRows = [&rows](Source src, const panels::PanelRow& row1, const Month& m) {
        return rows.rows(src, row1, m);
    };
    s.releaseRows = [&rows](Source src) { rows.release(src); };
    s.fees = &oorg;
    form_rod_plata_slovar hub(*db, vars, f, quiet, s);

    double sum = 1e9, load = 1e9, move = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // The grouped sum of the same lines: accruals and payments per group and child.
        QElapsedTimer t;
        t.start();
        const auto total = db->query(
            u"SELECT g, c, sum(s) FROM (SELECT n.ID_Grup AS g, l.ID_Dety AS c, l.Summa AS s "
            u"FROM RP_Nachisl n JOIN RP_NachislList l ON l.ID_Nachisl = n.ID UNION ALL "
            u"SELECT b.ID_Grup, v.ID_Deti, -v.Summa FROM RP_Viplate b JOIN RP_ViplateList v ON "
            u"v.ID_Viplate = b.ID) GROUP BY g, c");
        sum = std::min(sum, ms(t));
        if (!total || total->empty()) {
            std::fprintf(stderr, "no sum\n");
            return 1;
        }
        t.restart();
        form_rod_plata_slovar::Arguments a;
        a.iNum = 9;
        hub.Init(a);
        load = std::min(load, ms(t));
        if (hub.panel(form_rod_plata_slovar::Panel1).model().rowCount() != kGroups ||
            hub.panel(form_rod_plata_slovar::Panel2).model().rowCount() == 0) {
            std::fprintf(stderr, "register 9 is not loaded\n");
            return 1;
        }
        t.restart();
        hub.panel(form_rod_plata_slovar::Panel1).rowChanged(50);
        hub.m_updategrild2();
        move = std::min(move, ms(t));
    }
    std::printf("grouped sum of the lines:                 %8.1f ms\n", sum);
    std::printf("register 9 loaded (groups and children):  %8.1f ms  (%.1f x)\n", load,
                load / sum);
    std::printf("another group's children:                 %8.1f ms  (%.1f x)\n", move,
                move / sum);
    return 0;
}
