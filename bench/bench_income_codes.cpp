// The income update of 20,000 codes a year in five years, over a table that holds the same
// codes under another administrator, a tenth of them missing and a tenth extra, beside a bare
// insert of the file's rows into an empty table in one transaction.
//   build/bin/bench_income_codes [--codes N] [--rounds R]

#include "admin/updates/income_codes.h"
#include "bench_support.h"
#include "bench_trace.h"
#include "platform/db/database.h"
#include "platform/dbf/dbf.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kFirstYear = 2021;
constexpr int kYears = 5;

// The file's code of number i: 20 characters, administrator 182, program 1000.
QString fileCode(int i) {
    return QStringLiteral("1821%1%2%3%4110")
        .arg(i % 100, 2, 10, QLatin1Char('0'))
        .arg(i / 100 % 100000, 5, 10, QLatin1Char('0'))
        .arg(i / 10000000 % 100, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("1000"));
}

std::vector<admin::updates::FileRow> fileRows(int codes) {
    std::vector<admin::updates::FileRow> rows;
    for (int y = 0; y < kYears; ++y) {
        for (int i = 0; i < codes; ++i) {
            rows.push_back({int(rows.size()) + 1,
                            {kFirstYear + y, fileCode(i), QStringLiteral("Доход %1").arg(i),
                             QString(), QStringLiteral("120")}});
        }
    }
    return rows;
}

std::unique_ptr<db::Database> fresh(QTemporaryDir& dir, int codes, bool seeded) {
    auto db = db::Database::open(dir.filePath("dat"));
    if (!db) {
        return nullptr;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db)) {
        return nullptr;
    }
    if (!seeded) {
        return db;
    }
    db::Transaction t(*db);
    db::TableWriter w(*db, "tsp2n", {"razdel", "im", "kosgu", "ret_urn", "fl_year"});
    for (int y = 0; y < kYears; ++y) {
        // Held as the database keeps them: the codes of the file with the administrator 000,
        // but for every tenth, and every tenth a code of its own the file lacks.
        for (int i = 0; i < codes; ++i) {
            if (i % 10 == 3) {
                continue;
            }
            const QString c = i % 10 == 7 ? fileCode(i + 50000000) : fileCode(i);
            const QString code = QStringLiteral("000 %1 %2 %3 %4 %5 %6")
                                     .arg(c.mid(3, 1), c.mid(4, 2), c.mid(6, 5), c.mid(11, 2),
                                          c.mid(13, 4), c.mid(17));
            if (!w.insert({code, QStringLiteral("старое"), QStringLiteral("000"),
                           QStringLiteral("vorn"), kFirstYear + y})) {
                return nullptr;
            }
        }
    }
    return t.commit() ? std::move(db) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int codes = int(bench::option(argc, argv, "--codes", 20000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    const auto rows = fileRows(codes);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int round = 0; round < rounds; ++round) {
        {
            QTemporaryDir dir;
            auto db = fresh(dir, codes, true);
            if (!db) {
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            if (!admin::updates::updateIncomeCodes(*db, rows, [](int) { return true; },
                                                   kFirstYear)) {
                return 1;
            }
            ours.push_back(clock.nsecsElapsed() / 1e6);
            auto n = db->scalar(u"SELECT count(*) FROM tsp2n");
            std::printf("update round %d: %.1f ms, %lld rows after\n", round + 1, ours.back(),
                        n ? static_cast<long long>(n->integer()) : -1LL);
        }
        {
            QTemporaryDir dir;
            auto db = fresh(dir, codes, false);
            if (!db) {
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            db::Transaction t(*db);
            db::TableWriter w(*db, "tsp2n", {"razdel", "im", "imdop", "kosgu", "ret_urn", "fl_year"});
            for (const auto& r : rows) {
                if (!w.insert({admin::updates::incomeCode(r.text(1)), r[2], r[3], r[4],
                               QStringLiteral("vorn"), r.year()})) {
                    return 1;
                }
            }
            if (!t.commit()) {
                return 1;
            }
            theirs.push_back(clock.nsecsElapsed() / 1e6);
            std::printf("bare insert round %d: %.1f ms\n", round + 1, theirs.back());
        }
    }
    std::printf("%d codes x %d years: update %.1f ms, bare insert %.1f ms (medians), ratio %.2f; "
                "load %s\n",
                codes, kYears, bench::median(ours), bench::median(theirs),
                bench::median(ours) / bench::median(theirs), qPrintable(bench::loadAverage()));
    return 0;
}
