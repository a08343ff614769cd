// The memorial order of the groups over a large kindergarten: 5,000 children in 100 groups
// with a year of monthly accrual and payment lines (120,000 lines) and opening balances,
// beside the balance service over the same data and period in the same run. The goal:
// within 2 times the service.
//   build/bin/bench_parentalfee_reports

#include "bench_database.h"
#include "parentalfees/reports/memorial_order.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kGroups = 100;
constexpr int kChildren = 5'000;
constexpr int kMonths = 12;
constexpr int kRuns = 5;

void seed(db::Database& db) {
    db::Transaction t(db);
    db.exec(u"INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10)");
    db::TableWriter groups(db, "RP_Grup", {"ID", "Name", "ID_Org", "ID_GrafRab"});
    db::TableWriter tariffs(db, "RP_Tarif", {"ID_Grup", "Date", "Summa", "Tip"});
    for (int g = 1; g <= kGroups; ++g) {
        groups.insert({g, QStringLiteral("Группа %1").arg(g, 3, 10, QLatin1Char('0')), kOrg, 1});
        tariffs.insert({g, QDate(2023, 1, 1), 120.0, QStringLiteral("д")});
    }
    db::TableWriter children(db, "RP_Deti", {"ID", "NameF", "NameN", "ID_Org"});
    db::TableWriter stays(db, "RP_Uchet", {"DateSt", "DateFn", "ID_Deti", "ID_Grup", "ID_Lgota"});
    db::TableWriter openings(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    for (int c = 1; c <= kChildren; ++c) {
        children.insert({c, QStringLiteral("Фамилия%1").arg(c, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Имя"), kOrg});
        stays.insert({QDate(2023, 1, 1), QString(), c, 1 + c % kGroups, 1});
        if (c % 4 == 0) {
            openings.insert({0, c, 1 + c % kGroups, -150.0, QString()});
        }
    }
    db::TableWriter accruals(db, "RP_Nachisl", {"ID", "ID_Grup", "Date"});
    db::TableWriter lines(db, "RP_NachislList", {"ID_Nachisl", "ID_Dety", "Kof", "Summa", "Day"});
    db::TableWriter batches(db, "RP_Viplate", {"ID", "ID_Grup", "Data"});
    db::TableWriter payments(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    int header = 0;
    for (int m = 0; m < kMonths; ++m) {
        const QDate first = QDate(2023, 4, 1).addMonths(m);
        for (int g = 1; g <= kGroups; ++g) {
            ++header;
            accruals.insert({header, g, first});
            batches.insert({header, g, first});
            for (int c = g % kGroups; c <= kChildren; c += kGroups) {
                if (c == 0) {
                    continue;
                }
                lines.insert({header, c, 1.0, 2000.0, 20});
                payments.insert({header, c, -1, 1900.0 + c % 7, first.addDays(4)});
            }
        }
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
    const QDate start(2024, 2, 1), end(2024, 2, 29);

    double service = 1e9, order = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const long long n = oorg.GetBalans(QStringLiteral("tmpBench"), start, end,
                                           shell::ParentalFees::BalansGroup(true));
        service = std::min(service, ms(t));
        oorg.lUseInMask(QStringLiteral("tmpBench*"));
        if (n != kGroups) {
            std::fprintf(stderr, "the service gave %lld groups\n", n);
            return 1;
        }
        t.restart();
        const auto rows = parentalfees::reports::ordersByGroups(*db, kOrg, start, end);
        order = std::min(order, ms(t));
        if (rows.size() != std::size_t(kGroups)) {
            std::fprintf(stderr, "the order gave %zu groups\n", rows.size());
            return 1;
        }
    }
    std::printf("balance service, totals per group:        %8.1f ms\n", service);
    std::printf("memorial order of the groups:             %8.1f ms  (%.1f x)\n", order,
                order / service);
    return 0;
}
