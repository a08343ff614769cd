// The closing balances of every group of a consolidation of two organisations: 20,000
// children in 400 groups with half a year of monthly accrual and payment lines (240,000
// lines), opening balances and transfers, beside the balance service over the same data and
// period in the same run. The goal: within 2 times the service.
//   build/bin/bench_parentalfee_balance_lists

#include "bench_database.h"
#include "parentalfees/reports/balance_lists.h"
#include "parentalfees/reports/form_rod_othet.h"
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
constexpr int kGroups = 400;
constexpr int kChildren = 20'000;
constexpr int kMonths = 6;
constexpr int kRuns = 5;

void seed(db::Database& db) {
    db::Transaction t(db);
    db.exec(u"INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10)");
    db::TableWriter groups(db, "RP_Grup", {"ID", "Name", "ID_Org", "ID_GrafRab"});
    db::TableWriter tariffs(db, "RP_Tarif", {"ID_Grup", "Date", "Summa", "Tip"});
    for (int g = 1; g <= kGroups; ++g) {
        groups.insert(
            {g, QStringLiteral("Группа %1").arg(g, 3, 10, QLatin1Char('0')), kOrg + g % 2, 1});
        tariffs.insert({g, QDate(2023, 1, 1), 120.0, QStringLiteral("д")});
    }
    db::TableWriter children(db, "RP_Deti", {"ID", "NameF", "NameN", "ID_Org"});
    db::TableWriter stays(db, "RP_Uchet", {"DateSt", "DateFn", "ID_Deti", "ID_Grup", "ID_Lgota"});
    db::TableWriter openings(db, "RP_ViplateList",
                             {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data"});
    for (int c = 1; c <= kChildren; ++c) {
        children.insert({c, QStringLiteral("Фамилия%1").arg(c, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Имя"), kOrg + (1 + c % kGroups) % 2});
        stays.insert({QDate(2023, 1, 1), QString(), c, 1 + c % kGroups, 1});
        if (c % 4 == 0) {
            openings.insert({0, c, 1 + c % kGroups, -150.0, QString()});
        }
    }
    // A child in fifty moved to the next group in the autumn, the balance carried.
    db::TableWriter moves(db, "RP_Transfer", {"ID_Deti", "Summa", "DateIn", "ID_GrupIn",
                                               "DateOut", "ID_GrupOut", "ID_Org"});
    for (int c = 50; c <= kChildren; c += 50) {
        const int from = 1 + c % kGroups;
        moves.insert({c, 75.0, QDate(2023, 10, 31), from, QDate(2023, 10, 31),
                      1 + from % kGroups, kOrg});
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
    const QDate start(2023, 9, 1), end(2023, 9, 30);
    parentalfees::reports::PrintValues v;
    v.dDate = start;
    v.dDateFn = end;
    v.str_org = QStringLiteral("1,2");

    double service = 1e9, list = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const long long n = oorg.GetBalans(QStringLiteral("tmpBench"), start, end);
        service = std::min(service, ms(t));
        oorg.lUseInMask(QStringLiteral("tmpBench*"));
        if (n < kChildren) {
            std::fprintf(stderr, "the service gave %lld rows\n", n);
            return 1;
        }
        t.restart();
        const auto printed = parentalfees::reports::allGroupsBalancesPrint(*db, v);
        list = std::min(list, ms(t));
        if (!printed || printed->rows.size() != std::size_t(kChildren)) {
            std::fprintf(stderr, "the list gave %zu children\n",
                         printed ? printed->rows.size() : std::size_t(0));
            return 1;
        }
    }
    std::printf("balance service, every row:               %8.1f ms\n", service);
    std::printf("closing balances of all groups:           %8.1f ms  (%.1f x)\n", list,
                list / service);
    return 0;
}
