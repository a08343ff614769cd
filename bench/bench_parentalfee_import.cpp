// The import of one organisation's parental fees from another data folder (about 10^5 rows:
// groups, children, registrations, sheets, accruals and payments with their lines, every link
// re-pointed to the new keys) beside a bare copy of the same rows through ATTACH, which keeps
// the other database's keys and re-points nothing.
//   build/bin/bench_parentalfee_import [--rows N] [--rounds R]

#include "admin/corrections/parentalfee_import.h"
#include "bench_support.h"
#include "ledger_bench_data.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

const char* const kTables[] = {"RP_GrafRab",     "RP_Lgot",     "RP_Grup",    "RP_Deti",
                               "RP_Uchet",       "RP_Tarif",    "RP_Posech",  "RP_PosechList",
                               "RP_Nachisl",     "RP_NachislList", "RP_Transfer", "RP_Viplate",
                               "RP_ViplateList"};

// One organisation of `groups` groups of `children` children each, twelve months of sheets,
// accruals and payments with a line per child.
bool makeSource(db::Database& s, int groups, int children) {
    const db::Args gk = {groups, children};
    return s.exec(u"INSERT INTO konfigb (c_tab, organ) VALUES (1, 'Сад')") &&
           s.exec(u"INSERT INTO RP_GrafRab (ID, Name) VALUES (1, 'пятидневка')") &&
           s.exec(u"INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'половина', 0.5)") &&
           s.exec(u"WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < ?) "
                  u"INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, ID_Bank) SELECT i, "
                  u"'группа ' || i, 1, 1, 2 FROM g",
                  {groups}) &&
           s.exec(u"WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < ? * ?) "
                  u"INSERT INTO RP_Deti (ID, NameF, ID_Org) SELECT i, 'Ребёнок ' || i, 1 FROM c",
                  gk) &&
           s.exec(u"INSERT INTO RP_Uchet (ID, ID_Deti, ID_Grup, ID_Lgota) SELECT ID, ID, "
                  u"(ID - 1) / ? + 1, ID % 2 FROM RP_Deti",
                  {children}) &&
           s.exec(u"INSERT INTO RP_Tarif (ID_Grup, Summa, Tip) SELECT ID, 1500, 'м' FROM RP_Grup") &&
           s.exec(u"WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < 11) "
                  u"INSERT INTO RP_Posech (ID, ID_Grup, Date) SELECT (g.ID - 1) * 12 + m.i + 1, "
                  u"g.ID, printf('2024-%02d-01', m.i + 1) FROM RP_Grup g, m") &&
           s.exec(u"INSERT INTO RP_Nachisl (ID, ID_Grup, ID_Posech, Date, ID_Provodka, Summa) "
                  u"SELECT ID, ID_Grup, ID, Date, ID % 3, 100 FROM RP_Posech") &&
           s.exec(u"INSERT INTO RP_Viplate (ID, ID_Grup, Data) SELECT ID, ID_Grup, Date FROM "
                  u"RP_Posech") &&
           s.exec(u"INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) SELECT p.ID, u.ID_Deti, "
                  u"20 FROM RP_Posech p JOIN RP_Uchet u ON u.ID_Grup = p.ID_Grup") &&
           s.exec(u"INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Summa) SELECT n.ID, "
                  u"u.ID_Deti, 1, 1500 FROM RP_Nachisl n JOIN RP_Uchet u ON u.ID_Grup = n.ID_Grup") &&
           s.exec(u"INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa) SELECT "
                  u"v.ID, u.ID_Deti, v.ID, 1500 FROM RP_Viplate v JOIN RP_Uchet u ON u.ID_Grup = "
                  u"v.ID_Grup");
}

long long rowsHere(db::Database& d) {
    long long n = 0;
    for (const char* t : kTables) {
        n += d.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)))->integer();
    }
    return n;
}

void emptyHere(db::Database& d) {
    db::Transaction t(d);
    for (const char* t : kTables) {
        d.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long rows = bench::option(argc, argv, "--rows", 100000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    constexpr int kGroups = 100;
    const int children = std::max(1, int(rows / (3 * 12 * kGroups)));
    QTemporaryDir dir;
    const QString here = dir.filePath("dat");
    const QString other = dir.filePath("other");
    QDir().mkpath(here);
    QDir().mkpath(other);
    {
        auto s = bench::ledgerDatabase(other);
        if (!s || !makeSource(*s, kGroups, children)) {
            std::fprintf(stderr, "the other database could not be made\n");
            return 1;
        }
    }
    auto db = bench::ledgerDatabase(here);
    if (!db) {
        std::fprintf(stderr, "the database could not be made\n");
        return 1;
    }
    bench::YesUi answers([](const QString& text) {
        return text.startsWith(QLatin1String("error")) || text.contains(QLatin1String("испорчена"));
    });
    shell::PublicVars vars;
    vars.m_kodorg = 7;
    vars.m_year = 2024;
    vars.m_kodlogin = 1;
    shell::Session session(std::move(db), vars, answers, QDate(2024, 3, 15));
    db::Database& d = session.database();
    emptyHere(d);
    if (!d.exec(u"ATTACH DATABASE ? AS src",
                {QDir(other).filePath(QString::fromLatin1(db::kContainerName) + ".db")})) {
        std::fprintf(stderr, "the other database could not be attached\n");
        return 1;
    }
    const auto runs = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            emptyHere(d);
            watch.start();
            admin::corrections::FeeImport import(session);
            import.choose = [](const std::vector<admin::corrections::SourceOrganisation>&) {
                return std::optional<int>(1);
            };
            if (!import.runFrom(other)) {
                return -1LL;
            }
            watch.stop();
            return rowsHere(d);
        },
        [&](bench::Stopwatch& watch) {
            emptyHere(d);
            watch.start();
            db::Transaction t(d);
            for (const char* table : kTables) {
                QStringList columns = d.columnsOf(QString::fromLatin1(table));
                columns.removeIf([](const QString& c) { return c.compare(u"ID", Qt::CaseInsensitive) == 0; });
                for (QString& c : columns) {
                    c = db::Database::quoteName(c);
                }
                d.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1")
                           .arg(QLatin1String(table), columns.join(u", ")));
            }
            t.commit();
            watch.stop();
            return rowsHere(d);
        });
    bench::print("Import of an organisation's parental fees", "FeeImport::runFrom",
                 "bare INSERT ... SELECT", runs);
    std::printf("  rows imported: %lld\n", runs.result);
    return runs.agree ? 0 : 1;
}
