// The last step of a reporting run: the assembled rows turned into the exchange table's
// records with their fix-ups, written and copied, beside writing the same rows into a table of
// the same fields alone.
//   build/bin/bench_reporting_exchange [--rows N] [--rounds N]

#include "bench_support.h"
#include "reporting/exchange_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = int(bench::option(argc, argv, "--rows", 300000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;

    // Rows as the assembly gives them: every field's column, some sections without articles.
    db::Rows assembled;
    for (const dbf::Field& f : reporting::exchangeFields()) {
        assembled.columns << f.name;
    }
    assembled.columns << QStringLiteral("tmp_count");
    assembled.data.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<db::Value> r;
        for (const dbf::Field& f : reporting::exchangeFields()) {
            if (f.type == 'N') {
                r.emplace_back(double(i % 1000) + 0.25);
            } else if (f.type == 'D') {
                r.emplace_back(QDate(2024, 1 + i % 12, 1));
            } else if (f.name == QLatin1String("cst") && i % 3 == 0) {
                r.emplace_back(QString());
            } else {
                r.emplace_back(QStringLiteral("%1").arg(i % 997, f.length > 6 ? 6 : f.length));
            }
        }
        r.emplace_back(qint64(i));
        assembled.data.push_back(std::move(r));
    }
    const std::vector<dbf::Record> records = reporting::exchangeRecords(assembled, 10);

    const reporting::ExchangeFiles files{
        QDir(dir.path()).filePath(QStringLiteral("dat/tmp/tmp_ginn.dbf")),
        QDir(dir.path()).filePath(QStringLiteral("rk/res/34567890.dbf"))};
    const QString alone = QDir(dir.path()).filePath(QStringLiteral("alone.dbf"));
    const auto r = bench::alternate<qint64>(
        rounds,
        [&] {
            dbf::Error error;
            const auto made = reporting::exchangeRecords(assembled, 10);
            if (!reporting::writeExchange(files, made, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text()));
            }
            return QFileInfo(files.copy).size();
        },
        [&] {
            dbf::Error error;
            if (!dbf::Table::create(alone, reporting::exchangeFields(), records, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text()));
            }
            return QFileInfo(alone).size();
        });
    char what[96];
    std::snprintf(what, sizeof what, "exchange table of %d rows", rows);
    bench::print(what, "records, write and copy", "write alone", r);
    return 0;
}
