// The bank's payment registry of 20,000 payments read into a large kindergarten: 20,000
// children in 200 groups and 200,000 payment lines with their operation codes. Times the
// import (the duplicate test, the child, the group and the batch of every line) beside the
// same 20,000 payment lines inserted in one transaction without any lookup, in the same run.
// Each is run five times over the same database, the lines of a round removed before the
// next, and the fastest round of each is compared: the machine's other work only slows a
// round down. The goal: within 2 times the inserts.
//   build/bin/bench_registry_import

#include "bench_database.h"
#include "parentalfees/hub/registry_import.h"
#include "platform/codepage/codepage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

constexpr int kGroups = 200;
constexpr int kChildren = 20'000;
constexpr int kLines = 200'000;
constexpr int kPayments = 20'000;

void seed(db::Database& db) {
    db::Transaction t(db);
    db::TableWriter groups(db, "RP_Grup", {"ID", "Name", "ID_Org"});
    for (int g = 1; g <= kGroups; ++g) {
        groups.insert({g, QStringLiteral("Группа %1").arg(g), 1});
    }
    db::TableWriter children(db, "RP_Deti", {"ID", "NameF", "ID_Org", "Sch"});
    db::TableWriter stays(db, "RP_Uchet", {"DateSt", "DateFn", "ID_Deti", "ID_Grup", "ID_Lgota"});
    for (int c = 1; c <= kChildren; ++c) {
        children.insert({c, QStringLiteral("Фамилия%1").arg(c), 1, QString::number(c)});
        stays.insert({QDate(2023, 1, 1), QString(), c, 1 + c % kGroups, 1});
    }
    db::TableWriter batches(db, "RP_Viplate", {"ID", "ID_Grup", "Data"});
    const int months = kLines / kChildren;
    for (int m = 0; m < months; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            batches.insert({m * kGroups + g, g, QDate(2023, 9, 1).addMonths(m)});
        }
    }
    db::TableWriter lines(
        db, "RP_ViplateList",
        {"ID_Viplate", "ID_Deti", "ID_Nachisl", "Summa", "Data", "Tip", "Bank_Num", "PLat_Num"});
    for (int i = 0; i < kLines; ++i) {
        const int c = 1 + i % kChildren;
        const int m = i / kChildren;
        lines.insert({m * kGroups + 1 + c % kGroups, c, -1, 850.0, QDate(2023, 9, 5).addMonths(m),
                      QStringLiteral("б"), QString::number(100'000'000 + i), QStringLiteral("1")});
    }
    t.commit();
}

constexpr int kRounds = 5;

// The registry of a round: operation codes of its own.
QByteArray registry(int round) {
    QString text;
    for (int i = 0; i < kPayments; ++i) {
        const int c = 1 + i % kChildren;
        text += QStringLiteral(
                    "05-07-2024;10-15-00;8600;123;%1;%2;Фамилия%2;Сад;Группа;130;"
                    "04701000;Плательщик;850,00;841,50;8,50\r\n")
                    .arg(200'000'000 + round * kPayments + i)
                    .arg(c);
    }
    text += QStringLiteral("=%1;0,00;%2;0,00;777;07-07-2024\r\n")
                .arg(kPayments)
                .arg(QString::number(841.5 * kPayments, 'f', 2).replace('.', ','));
    return codepage::toCp1251Replacing(text);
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
    const QDate july(2024, 7, 15);
    double inserts = 0;
    double import = 0;
    QElapsedTimer t;
    for (int round = 0; round < kRounds; ++round) {
        // The same lines inserted in one transaction, with their batch known.
        db->exec(u"INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (999999, 1, '2024-07-01')");
        t.start();
        {
            db::Transaction tr(*db);
            for (int i = 0; i < kPayments; ++i) {
                db->insert(u"RP_ViplateList", {{QStringLiteral("ID_Viplate"), 999999},
                                               {QStringLiteral("ID_Deti"), 1 + i % kChildren},
                                               {QStringLiteral("ID_Nachisl"), -1},
                                               {QStringLiteral("Summa"), 841.5},
                                               {QStringLiteral("Data"), QDate(2024, 7, 5)},
                                               {QStringLiteral("Tip"), QStringLiteral("б")},
                                               {QStringLiteral("Bank_Num"), QString::number(i)},
                                               {QStringLiteral("PLat_Num"), QStringLiteral("-1")}});
            }
            tr.commit();
        }
        const double roundInserts = t.nsecsElapsed() / 1e6;
        db->exec(u"DELETE FROM RP_ViplateList WHERE ID_Viplate = 999999");
        db->exec(u"DELETE FROM RP_Viplate WHERE ID = 999999");

        const QByteArray file = registry(round);
        t.restart();
        const auto r = importRegistry(*db, file, QStringLiteral("registry.txt"), july);
        const double roundImport = t.nsecsElapsed() / 1e6;
        if (r.taken != kPayments || !r.report.endsWith(QStringLiteral("В файле нет ошибок."))) {
            std::fprintf(stderr, "the registry was not taken whole (%d lines)\n", r.taken);
            return 1;
        }
        db->exec(
            u"DELETE FROM RP_ViplateList WHERE ID_Viplate IN (SELECT ID FROM RP_Viplate "
            u"WHERE Data = '2024-07-01')");
        db->exec(u"DELETE FROM RP_Viplate WHERE Data = '2024-07-01'");
        inserts = round == 0 ? roundInserts : std::min(inserts, roundInserts);
        import = round == 0 ? roundImport : std::min(import, roundImport);
    }
    std::printf("20,000 lines inserted in one transaction: %8.1f ms\n", inserts);
    std::printf("the registry of 20,000 payments imported: %8.1f ms  (%.1f x, goal 2 x)\n", import,
                import / inserts);
    return 0;
}
