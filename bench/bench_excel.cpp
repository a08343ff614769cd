// A table block of 10,000 rows by 20 columns written into a template and saved, through
// the template engine (fast way and cell by cell), beside libxlsxwriter writing the same
// cells into a new workbook in the same run.
//   scripts/bench   (or build/bin/bench_excel)

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 20;

QString cellText(int r, int c) {
    return QStringLiteral("Текст %1-%2").arg(r).arg(c);
}
double cellNumber(int r, int c) {
    return r * 100 + c + 0.25;
}

bool fillTable(db::Database& db) {
    QStringList cols;
    for (int c = 0; c < kColumns; ++c) {
        cols << QStringLiteral("c%1 %2").arg(c).arg(c % 2 ? "REAL" : "TEXT");
    }
    if (!db.exec(QStringLiteral("CREATE TABLE big (%1)").arg(cols.join(u',')))) {
        return false;
    }
    db::Transaction t(db);
    QString marks = QStringLiteral("?") + QStringLiteral(",?").repeated(kColumns - 1);
    QString sql = QStringLiteral("INSERT INTO big VALUES (%1)").arg(marks);
    for (int r = 0; r < kRows; ++r) {
        db::Args args;
        for (int c = 0; c < kColumns; ++c) {
            args.push_back(c % 2 ? db::Value(cellNumber(r, c)) : db::Value(cellText(r, c)));
        }
        if (!db.exec(sql, args)) {
            return false;
        }
    }
    return t.commit();
}

double engineSeconds(db::Database& db, const QString& out, bool cellByCell) {
    QElapsedTimer timer;
    timer.start();
    shell::CExportTableToExcel e(db, QStringLiteral("t_Проверка шаблона.xlt"), QDate(2024, 3, 5));
    e.SetPath(QStringLiteral(VORN_TEMPLATES_DIR), out);
    e.SetName(QStringLiteral("t_Проверка шаблона.xlt"),
              cellByCell ? QStringLiteral("slow.xls") : QStringLiteral("fast.xls"));
    e.SelectCursor(QStringLiteral("big"));
    if (!e.ExportToExel(cellByCell)) {
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

double xlsxwriterSeconds(const QString& out) {
    QElapsedTimer timer;
    timer.start();
    QByteArray path = QDir(out).filePath(QStringLiteral("xlsxwriter.xlsx")).toUtf8();
    lxw_workbook* wb = workbook_new(path.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c % 2) {
                worksheet_write_number(ws, lxw_row_t(r + 6), lxw_col_t(c), cellNumber(r, c),
                                       nullptr);
            } else {
                worksheet_write_string(ws, lxw_row_t(r + 6), lxw_col_t(c),
                                       cellText(r, c).toUtf8().constData(), nullptr);
            }
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR) {
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    desktop::setShowingEnabled(false);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    db::DbError error;
    auto db = db::Database::open(dir.path(), {}, &error);
    if (!db || !fillTable(*db)) {
        std::fprintf(stderr, "cannot prepare the table: %s\n", qPrintable(error.message));
        return 1;
    }
    double lxw = xlsxwriterSeconds(dir.path());
    double fast = engineSeconds(*db, dir.path(), false);
    double slow = engineSeconds(*db, dir.path(), true);
    auto line = [](const char* what, double s) {
        std::printf("%-34s %8.3f s  %10.0f rows/s\n", what, s, s > 0 ? kRows / s : 0.0);
    };
    std::printf("table block of %d rows x %d columns, saved\n", kRows, kColumns);
    line("libxlsxwriter (new workbook)", lxw);
    line("template engine, fast way", fast);
    line("template engine, cell by cell", slow);
    std::printf("fast way / libxlsxwriter: %.2f times\n", lxw > 0 ? fast / lxw : 0.0);
    return fast > 0 && slow > 0 && lxw > 0 ? 0 : 1;
}
