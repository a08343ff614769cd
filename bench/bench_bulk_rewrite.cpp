// One code column of every posting of a year rewritten by one plain UPDATE, through the bulk
// rewrite on the postings the database keeps its journal and monthly turnovers of, beside the
// same statement on a copy of the postings with the same indexes and no rules; both measured
// in passes over operab taken in the same run. Afterwards the kept tables are compared row for
// row with a recomputation from the postings.
//   build/bin/bench_bulk_rewrite [--postings N] [--rounds R] [--column kodad|cstat|...] [--slow MS]
// With --slow, every statement that took at least MS milliseconds is printed.

#include "bench_support.h"
#include "bench_trace.h"
#include "ledger_bench_data.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/schema/kept_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

// The catalog's postings table and indexes under another name, without its rules.
bool makePlainCopy(db::Database& db) {
    const db::TableDef* operab = shell::schema::catalog().find(u"operab");
    db::TableDef plain{QStringLiteral("operab_plain"), operab->columns, {}};
    for (const auto& ix : operab->indexes) {
        plain.indexes.push_back({ix.name + QStringLiteral("_plain"), ix.columns, ix.unique});
    }
    if (!db.exec(plain.createSql())) {
        return false;
    }
    for (const QString& sql : plain.indexSql()) {
        if (!db.exec(sql)) {
            return false;
        }
    }
    return db.exec(u"INSERT INTO operab_plain SELECT * FROM operab");
}

// Seeded as the start fills a database whose rules were just made: the postings written, then
// both kept tables counted whole.
bool seed(db::Database& db, long long postings) {
    db::Transaction tx(db);
    bool ok = tx.isActive() &&
              db.exec(QStringLiteral("INSERT INTO %1 (mark) VALUES (1)")
                          .arg(QLatin1String(shell::schema::kept::kGuardTable))) &&
              bench::ledgerAccountPostings(db, postings);
    for (const char* table : {"documents_journal", "operab_months"}) {
        for (const QString& s :
             shell::schema::catalog().find(QString::fromLatin1(table))->refresh) {
            ok = ok && db.exec(s);
        }
    }
    return ok &&
           db.exec(QStringLiteral("DELETE FROM %1")
                       .arg(QLatin1String(shell::schema::kept::kGuardTable))) &&
           tx.commit() && makePlainCopy(db);
}

long long differing(db::Database& db, const QString& kept, const QString& counted) {
    const auto n = db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM (%1 EXCEPT %2)) + "
                                            "(SELECT count(*) FROM (%2 EXCEPT %1))")
                                 .arg(kept, counted));
    return n ? n->integer() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long postings = bench::option(argc, argv, "--postings", 1000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    const char* named = bench::text(argc, argv, "--column");
    const QString column = QString::fromLatin1(named ? named : "kodad");
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.path());
    if (!db || !seed(*db, postings)) {
        std::fprintf(stderr, "seeding failed\n");
        return 1;
    }
    std::printf("%lld postings of %d; load %s\n", postings, bench::kLedgerYear,
                qPrintable(bench::loadAverage()));
    double slow = double(bench::option(argc, argv, "--slow", 0));
    if (slow > 0) {
        bench::traceSlow(db->handle(), &slow);
    }
    const QString ofYear =
        QStringLiteral("counter IN (SELECT counter FROM documents WHERE datdok BETWEEN ? AND ?)");
    const db::Args year = {QDate(bench::kLedgerYear, 1, 1), QDate(bench::kLedgerYear, 12, 31)};
    std::vector<double> pass;
    std::vector<double> rowPass;
    std::vector<double> ours;
    std::vector<double> theirs;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        bench::Stopwatch w;
        w.start();
        db->scalar(u"SELECT count(*), sum(sumop) FROM operab");
        pass.push_back(w.seconds());
        // The pass above reads the narrowest index alone; a read of the rows themselves, which
        // any statement over them makes, is told beside it.
        w.start();
        db->scalar(u"SELECT max(bo_next) FROM operab");
        rowPass.push_back(w.seconds());
        const QString value = QStringLiteral("R%1").arg(round + 1);
        const auto yardstick = [&] {
            bench::Stopwatch t;
            t.start();
            db::Transaction tx(*db);
            ok = ok &&
                 db->exec(
                     QStringLiteral("UPDATE operab_plain SET %1 = ? WHERE %2").arg(column, ofYear),
                     {value, year[0], year[1]}) &&
                 tx.commit();
            theirs.push_back(t.seconds());
        };
        const auto bulk = [&] {
            bench::Stopwatch t;
            t.start();
            ok = ok && shell::schema::rewritePostings(*db, {{column, QStringLiteral("?")}}, ofYear,
                                                      {value}, year);
            ours.push_back(t.seconds());
        };
        if (round % 2) {
            yardstick();
            bulk();
        } else {
            bulk();
            yardstick();
        }
        std::printf("  round %d: pass %.3f s, read of the rows %.3f s, plain table %.3f s, bulk "
                    "rewrite %.3f s, bulk - plain %.3f s\n",
                    round + 1, pass.back(), rowPass.back(), theirs.back(), ours.back(),
                    ours.back() - theirs.back());
    }
    const double p = bench::median(pass);
    std::printf("UPDATE of %s over the year, %d rounds (load %s)\n", qPrintable(column), rounds,
                qPrintable(bench::loadAverage()));
    std::printf("  one pass over operab     : median %8.3f s\n", p);
    std::printf("  table without rules      : median %8.3f s  %5.2f passes\n",
                bench::median(theirs), bench::median(theirs) / p);
    std::printf("  bulk rewrite, kept tables: median %8.3f s  %5.2f passes\n", bench::median(ours),
                bench::median(ours) / p);
    const double rows = bench::median(rowPass);
    std::vector<double> over;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        over.push_back(ours[i] - theirs[i]);
    }
    std::printf("  one read of the rows     : median %8.3f s  %5.2f passes\n", rows, rows / p);
    std::printf("  bulk rewrite beyond the plain table: median %.3f s, %.2f passes, %.2f reads "
                "of the rows\n",
                bench::median(over), bench::median(over) / p, bench::median(over) / rows);
    // What the rules keep, against what the postings give.
    const QString keys = shell::schema::kept::turnoverKeys({});
    const long long months = differing(
        *db, QStringLiteral("SELECT doc_c_org, month, %1, kop, n FROM operab_months").arg(keys),
        QStringLiteral("SELECT doc_c_org, substr(doc_datdok, 1, 7) || '-01', %1, "
                       "sum(CAST(round(sumop * 100) AS INTEGER)), count(*) FROM operab WHERE "
                       "doc_c_org IS NOT NULL AND doc_datdok IS NOT NULL GROUP BY doc_c_org, "
                       "substr(doc_datdok, 1, 7), %1")
            .arg(shell::schema::kept::turnoverKeys(QStringLiteral("operab"))));
    const long long journal = differing(*db,
                                        QStringLiteral("SELECT %1 FROM documents_journal")
                                            .arg(shell::schema::kept::journalColumnList()),
                                        shell::schema::kept::journalSelectOf(QStringLiteral("1")));
    std::printf("  rows differing from a recomputation: months %lld, journal %lld\n", months,
                journal);
    return ok && months == 0 && journal == 0 ? 0 : 1;
}
