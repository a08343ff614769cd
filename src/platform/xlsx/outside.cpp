#include "platform/xlsx/outside.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace vorn::xlsx {

namespace {

// The text of a workbook's cell as written in its XML: a character that XML cannot carry (a
// carriage return, another control character) stands there as _xHHHH_, its UTF-16 code in
// four hexadecimal digits, and an underscore that would read as the start of one as _x005F_.
// The cell's text is what they stand for, as the spreadsheet programs show it.
QString unescapedText(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    const auto hex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && hex(text[i + 2]) &&
            hex(text[i + 3]) && hex(text[i + 4]) && hex(text[i + 5]) && text[i + 6] == u'_') {
            // A NUL, which no cell can hold, is left as written rather than end a text early.
            const char16_t code = QStringView(text).mid(i + 2, 4).toUShort(nullptr, 16);
            if (code != 0) {
                out += QChar(code);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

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
    for (const CellRef& c : s.cells()) {
        if (c.row >= 1 && c.row <= last.row && c.col >= 1 && c.col <= last.col) {
            CellValue value = s.value(c.row, c.col);
            if (auto* text = std::get_if<QString>(&value)) {
                *text = unescapedText(*text);
            }
            out->rows[c.row - 1][c.col - 1] = std::move(value);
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
