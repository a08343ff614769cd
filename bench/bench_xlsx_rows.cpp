// The same 65,536 cells read cell by cell from a saved workbook, as 4 rows of the whole width of
// a sheet (16,384 columns) beside 16,384 rows of 4 columns: a row is gone through once, so both
// take time in proportion to their cells and the ratio stays near 1.
//   build/bin/bench_xlsx_rows [--rounds R]

#include "bench_support.h"
#include "platform/xlsx/workbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace vorn;

namespace {

constexpr int kCells = 4 * xlsx::kLastColumn;

// A saved workbook of `rows` rows by kCells / rows columns of numbers, opened again.
std::unique_ptr<xlsx::Workbook> made(const QTemporaryDir& dir, int rows) {
    auto wb = xlsx::Workbook::create();
    const int cols = kCells / rows;
    std::vector<std::vector<xlsx::CellValue>> block(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            block[r].emplace_back(double(r * cols + c));
        }
    }
    wb->sheet(1).writeBlock(1, 1, block);
    const QString path = dir.filePath(QStringLiteral("rows%1.xlsx").arg(rows));
    QString error;
    if (!wb->save(path, &error)) {
        std::fprintf(stderr, "cannot save %s: %s\n", qPrintable(path), qPrintable(error));
        return nullptr;
    }
    return xlsx::Workbook::open(path, &error);
}

// The sum of every cell, read one by one along the rows.
double readAll(const xlsx::Workbook& wb, int rows) {
    const xlsx::Sheet s = wb.sheet(1);
    const int cols = kCells / rows;
    double sum = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            sum += s.number(r, c);
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    auto wide = made(dir, 4), tall = made(dir, xlsx::kLastColumn);
    if (!wide || !tall) {
        return 1;
    }
    const auto runs = bench::alternate<double>(
        rounds, [&] { return readAll(*wide, 4); },
        [&] { return readAll(*tall, xlsx::kLastColumn); });
    bench::print("65,536 cells read one by one", "4 rows of 16,384 columns",
                 "16,384 rows of 4 columns", runs);
    return runs.agree ? 0 : 1;
}
