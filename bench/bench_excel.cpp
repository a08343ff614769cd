// A table block of 10 columns written into a template and saved through the template engine,
// beside libxlsxwriter writing the same cells into a new workbook in its constant-memory mode,
// at 10,000, 100,000 and 200,000 rows. Each run is a process of its own, so that its peak
// memory is its own; the sides take turns, the medians of time and peak memory are printed
// with their ratios, and the cells of both workbooks are read back and compared. The engine's
// cell-by-cell way is measured beside them at the smallest size.
//   scripts/bench   (or build/bin/bench_excel [--rows N] [--rounds R])

#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

using namespace vorn;

namespace {

constexpr int kColumns = 10;
constexpr int kFirstRow = 7;  // the block's row in the template
// The database's page cache holds the table as it is read, up to its size (64 MB unless
// told); with a small one the engine's own memory shows alone.
constexpr int kSmallCacheKib = 2048;
const char* const kTemplate = "t_Проверка шаблона.xlt";

QString cellText(int r, int c) {
    return QStringLiteral("Текст %1-%2").arg(r).arg(c);
}
double cellNumber(int r, int c) {
    return r * 100 + c + 0.25;
}

bool fillTable(db::Database& db, int rows) {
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
    for (int r = 0; r < rows; ++r) {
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

// The peak resident memory of this program since it started. Not getrusage's maxrss: that
// keeps across exec what the parent held when it started the child.
long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// --- the sides, each run in a child process of its own

// `pageCacheKib` 0: the program's own page cache.
bool engineWrites(const QString& dir, bool cellByCell, int pageCacheKib = 0) {
    paths::setProgramFolder(dir);
    db::DbError error;
    db::OpenOptions options;
    if (pageCacheKib > 0) {
        options.pageCacheKib = pageCacheKib;
    }
    auto db = db::Database::open(dir, options, &error);
    if (!db) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(error.message));
        return false;
    }
    shell::CExportTableToExcel e(*db, QString::fromUtf8(kTemplate), QDate(2024, 3, 5));
    e.SetPath(QStringLiteral(VORN_TEMPLATES_DIR), dir);
    e.SetName(QString::fromUtf8(kTemplate),
              cellByCell ? QStringLiteral("slow.xls") : QStringLiteral("ours.xls"));
    e.SelectCursor(QStringLiteral("big"));
    return bool(e.ExportToExel(cellByCell));
}

bool xlsxwriterWrites(const QString& dir, int rows) {
    QByteArray path = QDir(dir).filePath(QStringLiteral("theirs.xlsx")).toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    QByteArray tmpdir = dir.toUtf8();  // its rows go to a file there, as ours go to one
    options.tmpdir = tmpdir.data();
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const auto row = lxw_row_t(r + kFirstRow - 1);
            if (c % 2) {
                worksheet_write_number(ws, row, lxw_col_t(c), cellNumber(r, c), nullptr);
            } else {
                worksheet_write_string(ws, row, lxw_col_t(c), cellText(r, c).toUtf8().constData(),
                                       nullptr);
            }
        }
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

int child(const QString& side, const QString& dir, int rows) {
    bench::Stopwatch watch;
    watch.start();
    const bool ok = side == u"lxw"          ? xlsxwriterWrites(dir, rows)
                    : side == u"smallcache" ? engineWrites(dir, false, kSmallCacheKib)
                                            : engineWrites(dir, side == u"slow");
    const double seconds = watch.seconds();
    if (!ok) {
        return 1;
    }
    std::printf("%.6f %ld\n", seconds, peakKib());
    return 0;
}

// --- what the parent does

struct Run {
    double seconds = -1;
    long kib = 0;
};

Run runChild(const QString& side, const QString& dir, int rows) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), side, QStringLiteral("--dir"), dir,
             QStringLiteral("--rows"), QString::number(rows)});
    Run run;
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(side));
        return run;
    }
    std::sscanf(p.readAllStandardOutput().constData(), "%lf %ld", &run.seconds, &run.kib);
    return run;
}

// The block's cells of a saved workbook as one digest: each cell's place and its value (a
// text, or a number in its full precision), in the order of the sheet.
struct Cells {
    qint64 count = 0;
    quint64 hash = 1469598103934665603ull;
    bool operator==(const Cells&) const = default;
};

Cells blockCells(const QString& path, int rows) {
    xlsx::ZipEntries parts;
    QString error;
    xlsx::ZipLimits limits;
    limits.maxEntry = limits.maxTotal = qint64(4) << 30;
    Cells out;
    if (!xlsx::readZip(path, &parts, &error, limits)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        out.count = -1;
        return out;
    }
    std::vector<QString> shared;
    const QByteArray* sheet = nullptr;
    for (const auto& [name, data] : parts) {
        if (name == u"xl/sharedStrings.xml") {
            QXmlStreamReader x(data);
            QString item;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"si") {
                    item.clear();
                } else if (x.isStartElement() && x.name() == u"t") {
                    item += x.readElementText();
                } else if (x.isEndElement() && x.name() == u"si") {
                    shared.push_back(item);
                }
            }
        } else if (name == u"xl/worksheets/sheet1.xml") {
            sheet = &data;
        }
    }
    if (!sheet) {
        out.count = -1;
        return out;
    }
    auto mix = [&](const QString& s) {
        const QByteArray b = s.toUtf8();
        for (char ch : b) {
            out.hash = (out.hash ^ quint8(ch)) * 1099511628211ull;
        }
    };
    QXmlStreamReader x(*sheet);
    std::optional<xlsx::CellRef> at;
    QString type, value;
    bool has = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            at = xlsx::parseCellName(x.attributes().value(QLatin1StringView("r")));
            type = x.attributes().value(QLatin1StringView("t")).toString();
            value.clear();
            has = false;
        } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
            value += x.readElementText();
            has = true;
        } else if (x.isEndElement() && x.name() == u"c") {
            if (!has || !at || at->row < kFirstRow || at->row >= kFirstRow + rows ||
                at->col > kColumns) {
                continue;
            }
            QString shown = value;
            if (type == u"s") {
                shown = shared.at(std::size_t(value.toLongLong()));
            } else if (type.isEmpty() || type == u"n") {
                shown = QString::number(value.toDouble(), 'g', 17);
            }
            mix(QStringLiteral("%1:%2=%3;").arg(at->row).arg(at->col).arg(shown));
            ++out.count;
        }
    }
    return out;
}

bool pair(int rows, int rounds, bool withCellByCell) {
    QTemporaryDir dir;
    {
        db::DbError error;
        auto db = db::Database::open(dir.path(), {}, &error);
        if (!db || !fillTable(*db, rows)) {
            std::fprintf(stderr, "cannot prepare the table: %s\n", qPrintable(error.message));
            return false;
        }
    }
    std::vector<Run> ours, theirs;
    auto side = [&](const char* name, const char* file, std::vector<Run>& runs) {
        return [&, name, file](bench::Stopwatch& watch) {
            Run r = runChild(QString::fromLatin1(name), dir.path(), rows);
            watch.stop();
            runs.push_back(r);
            Cells cells = blockCells(QDir(dir.path()).filePath(QString::fromLatin1(file)), rows);
            QFile::remove(QDir(dir.path()).filePath(QString::fromLatin1(file)));
            return r.seconds < 0 ? Cells{-1, 0} : cells;
        };
    };
    auto runs = bench::alternate<Cells>(rounds, side("ours", "ours.xlsx", ours),
                                        side("lxw", "theirs.xlsx", theirs));
    auto medianOf = [](const std::vector<Run>& v, bool memory) {
        std::vector<double> x;
        for (const Run& r : v) {
            x.push_back(memory ? r.kib / 1024.0 : r.seconds);
        }
        return bench::median(x);
    };
    const double ts = medianOf(ours, false), ls = medianOf(theirs, false);
    const double tm = medianOf(ours, true), lm = medianOf(theirs, true);
    const bool expected = runs.result.count == qint64(rows) * kColumns;
    std::printf("table block of %d rows x %d columns against libxlsxwriter, %d rounds each\n", rows,
                kColumns, rounds);
    std::printf("  template engine, fast way      : median %8.3f s, peak %7.1f MB\n", ts, tm);
    std::printf("  libxlsxwriter, constant memory : median %8.3f s, peak %7.1f MB\n", ls, lm);
    std::printf("  ratio %.2f in time, %.2f in memory, %lld cells %s\n", ls > 0 ? ts / ls : 0.0,
                lm > 0 ? tm / lm : 0.0, static_cast<long long>(runs.result.count),
                runs.agree && expected ? "agree" : "DIFFER");
    bool ok = runs.agree && expected;
    {
        const Run small = runChild(QStringLiteral("smallcache"), dir.path(), rows);
        const Cells cells =
            blockCells(QDir(dir.path()).filePath(QStringLiteral("ours.xlsx")), rows);
        std::printf("  template engine, page cache %d MB : %8.3f s, peak %7.1f MB, cells %s\n",
                    kSmallCacheKib / 1024, small.seconds, small.kib / 1024.0,
                    cells == runs.result ? "agree" : "DIFFER");
        ok = ok && small.seconds >= 0 && cells == runs.result;
    }
    if (withCellByCell) {
        Run slow = runChild(QStringLiteral("slow"), dir.path(), rows);
        const Cells cells =
            blockCells(QDir(dir.path()).filePath(QStringLiteral("slow.xlsx")), rows);
        std::printf("  template engine, cell by cell  : %8.3f s, peak %7.1f MB, cells %s\n",
                    slow.seconds, slow.kib / 1024.0, cells == runs.result ? "agree" : "DIFFER");
        ok = ok && slow.seconds >= 0 && cells == runs.result;
    }
    std::fflush(stdout);  // each size as it ends: the largest takes a while
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    desktop::setShowingEnabled(false);
    const QStringList args = app.arguments();
    const int rowsAsked = int(bench::option(argc, argv, "--rows", 0));
    if (const qsizetype c = args.indexOf(QStringLiteral("--child"));
        c >= 0 && c + 1 < args.size()) {
        const qsizetype d = args.indexOf(QStringLiteral("--dir"));
        return child(args[c + 1], d >= 0 ? args.value(d + 1) : QString(), rowsAsked);
    }
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    bool ok = true;
    const std::vector<int> sizes =
        rowsAsked > 0 ? std::vector<int>{rowsAsked} : std::vector<int>{10'000, 100'000, 200'000};
    for (int rows : sizes) {
        ok = pair(rows, rounds, rows == sizes.front()) && ok;
    }
    return ok ? 0 : 1;
}
