#include "platform/xlsx/outside.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace vorn::xlsx {

namespace {

bool readXls(const QString& path, int sheet, SheetValues* out, QString* error,
             const OutsideLimits& limits) {
    const void* handle = nullptr;
    QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &handle) != FREEXL_OK) {
        if (handle) {
            freexl_close(handle);
        }
        *error = QStringLiteral("файл не читается как книга .xls");
        return false;
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, (unsigned short)i, &name);
        out->sheetNames << QString::fromUtf8(name ? name : "");
    }
    if (sheet == 0) {
        sheet = 1;  // the library does not tell the active sheet
    }
    if (sheet < 1 || sheet > int(count)) {
        *error = QStringLiteral("в книге нет листа %1").arg(sheet);
        return false;
    }
    out->name = out->sheetNames[sheet - 1];
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, (unsigned short)(sheet - 1)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        *error = QStringLiteral("лист %1 не читается").arg(sheet);
        return false;
    }
    if (int(rows) > limits.maxRows || cols > limits.maxColumns ||
        qint64(rows) * cols > limits.maxCells) {
        *error = QStringLiteral("лист слишком велик");
        return false;
    }
    out->rows.assign(rows, std::vector<CellValue>(cols));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                continue;
            }
            CellValue& cell = out->rows[r][c];
            switch (v.type) {
                case FREEXL_CELL_INT:
                    cell = double(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_TIME:
                    cell = QString::fromUtf8(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    cell = QDate::fromString(QString::fromUtf8(v.value.text_value).left(10),
                                             Qt::ISODate);
                    break;
                default:
                    break;
            }
        }
    }
    return true;
}

bool readXlsx(const QString& path, int sheet, SheetValues* out, QString* error,
              const OutsideLimits& limits) {
    auto wb = Workbook::open(path, error);
    if (!wb) {
        return false;
    }
    for (int i = 1; i <= wb->sheetCount(); ++i) {
        out->sheetNames << wb->sheet(i).name();
    }
    if (sheet == 0) {
        sheet = wb->activeSheet();
    }
    if (sheet < 1 || sheet > wb->sheetCount()) {
        *error = QStringLiteral("в книге нет листа %1").arg(sheet);
        return false;
    }
    Sheet s = wb->sheet(sheet);
    out->name = s.name();
    CellRef last = s.lastUsedCell();
    if (last.row > limits.maxRows || last.col > limits.maxColumns ||
        qint64(last.row) * last.col > limits.maxCells) {
        *error = QStringLiteral("лист слишком велик");
        return false;
    }
    out->rows.assign(last.row, std::vector<CellValue>(last.col));
    // The layer reads a text's escapes (_xHHHH_) as the characters they stand for.
    for (const CellRef& c : s.cells()) {
        if (c.row >= 1 && c.row <= last.row && c.col >= 1 && c.col <= last.col) {
            out->rows[c.row - 1][c.col - 1] = s.value(c.row, c.col);
        }
    }
    return true;
}

}  // namespace

bool readOutsideSheet(const QString& path, int sheet, SheetValues* out, QString* error,
                      const OutsideLimits& limits) {
    *out = {};
    QString reason;
    bool ok;
    if (!QFileInfo(path).isFile()) {
        reason = QStringLiteral("нет файла");
        ok = false;
    } else {
        QFile f(path);
        QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
        // The compound-file signature of the older format.
        ok = head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                 ? readXls(path, sheet, out, &reason, limits)
                 : readXlsx(path, sheet, out, &reason, limits);
    }
    if (!ok) {
        *error = QStringLiteral("Файл \"%1\": %2").arg(path, reason);
    }
    return ok;
}

}  // namespace vorn::xlsx
