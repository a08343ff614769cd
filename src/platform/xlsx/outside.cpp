/*
 * Reads one sheet of an .xls or .xlsx file into a grid of values. readOutsideSheet clears the
 * result, looks at the first eight bytes and hands the file to readXls or readXlsx; when that
 * fails it puts the path before the reason. Both readers list the sheet names, settle which sheet
 * is meant, hold its size against the limits and only then set aside the grid. For an .xls,
 * workbookStream and claimedCells first walk the raw bytes, because the library allocates by the
 * claimed size as it opens the file.
 */
#include "platform/xlsx/outside.h"

#include <QFile>
#include <QFileInfo>

#include <QtEndian>

#include <freexl.h>

#include <algorithm>
#include <optional>

namespace vorn::xlsx {

namespace {

// Gives 0 unless all four bytes lie inside the array, so an offset computed from a damaged file
// reads nothing past its end. A caller cannot tell that 0 from a stored one.
quint32 le32At(const QByteArray& b, qint64 at) {
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}
quint16 le16At(const QByteArray& b, qint64 at) {
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

// The workbook stream of a compound file, followed through its allocation tables; nothing
// when the file is not one that can be followed (the library then says why).
std::optional<QByteArray> workbookStream(const QByteArray& file) {
    const quint16 shift = le16At(file, 30);
    // Shift 9 means sectors of 512 bytes and 12 means 4096; refusing the rest also keeps the shift
    // below within range. A file under 512 bytes cannot hold the header that the following reads
    // rely on.
    if (file.size() < 512 || (shift != 9 && shift != 12)) {
        return std::nullopt;
    }
    const qint64 sector = qint64(1) << shift;
    // A partial last sector counts as one: with 512-byte sectors a file of 1,025 bytes gives 1024
    // / 512 = 2. Numbers from this count up name no sector of the file, and the format's large
    // marker values (free, end of chain) drop out by the same test.
    const qint64 sectors = (file.size() - 1) / sector;  // after the header's
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109; ++i) {
        fatSectors.push_back(le32At(file, 76 + 4 * i));
    }
    // The header has room for 109 table sectors; more are listed in sectors that each end with the
    // number of the next list sector. Counting n ends a list that leads back to itself.
    for (quint32 d = le32At(file, 68), n = 0; d < sectors && n < sectors; ++n) {
        const qint64 at = (qint64(d) + 1) * sector;
        for (qint64 i = 0; i < sector / 4 - 1; ++i) {
            fatSectors.push_back(le32At(file, at + 4 * i));
        }
        d = le32At(file, at + sector - 4);
    }
    std::vector<quint32> fat;
    for (quint32 f : fatSectors) {
        // The table never needs more entries than the file has sectors. Without the cap, a damaged
        // list that names one sector over and over would add that sector's entries each time.
        if (f < sectors && fat.size() < std::size_t(sectors)) {
            for (qint64 i = 0; i < sector / 4; ++i) {
                fat.push_back(le32At(file, (qint64(f) + 1) * sector + 4 * i));
            }
        }
    }
    // A chain that loops or leaves the file ends where it does.
    auto chain = [&](quint32 first, const std::vector<quint32>& table, qint64 unit,
                     const QByteArray& from, qint64 offset) {
        QByteArray out;
        for (quint32 s = first, n = 0; s < table.size() && n < table.size(); s = table[s], ++n) {
            // `offset` is one sector for chains in the file, since the header comes first: with
            // 512-byte sectors, sector 3 starts at 512 + 3 * 512 = 2048. Inside the root stream
            // nothing comes first, and it is 0.
            out += from.mid(offset + qint64(s) * unit, unit);
        }
        return out;
    };
    const QByteArray directory = chain(le32At(file, 48), fat, sector, file, sector);
    QByteArray root;
    for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
        const int type = static_cast<unsigned char>(directory[at + 66]);
        // The stored length is in bytes and includes the closing zero: "Workbook" is stored as 18,
        // and 18 / 2 - 1 = 8 characters. The clamp keeps a damaged length inside the 64 bytes of
        // the name.
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                               std::clamp<qsizetype>(le16At(directory, at + 64) / 2 - 1, 0, 31));
        const quint32 start = le32At(directory, at + 116);
        const qint64 size = le32At(directory, at + 120);
        if (type == 5) {
            // Small streams are cut out of this one, so the root entry has to come before the
            // workbook's; the format puts it first.
            root = chain(start, fat, sector, file, sector);
        } else if (type == 2 && (name == u"Workbook" || name == u"Book")) {
            // A stream of at least the header's threshold lies in ordinary sectors. A smaller one
            // lies in 64-byte pieces of the root stream, chained through a table of its own.
            // left(size) drops the padding after the last byte.
            if (size >= le32At(file, 56)) {
                return chain(start, fat, sector, file, sector).left(size);
            }
            std::vector<quint32> miniFat;
            const QByteArray table = chain(le32At(file, 60), fat, sector, file, sector);
            for (qint64 i = 0; i + 4 <= table.size(); i += 4) {
                miniFat.push_back(le32At(table, i));
            }
            return chain(start, miniFat, 64, root, 0).left(size);
        }
    }
    return std::nullopt;
}

// The cells that the sheets of an .xls claim in their dimension records: the library sets
// aside room for every one as it opens the file, and a file of a few kilobytes may claim
// billions. Counted up to `enough`, so that no sum of claims wraps round.
qint64 claimedCells(const QByteArray& stream, qint64 enough) {
    qint64 cells = 0;
    // A record is a type and a length of two bytes each, then its body, so even an empty one moves
    // `at` on by 4. The sum is tested before each record, and one record adds less than 2^48.
    for (qint64 at = 0; at + 4 <= stream.size() && cells <= enough;) {
        const quint16 type = le16At(stream, at);
        const quint16 length = le16At(stream, at + 2);
        const qint64 body = at + 4;
        if (type == 0x0200 && length >= 14) {  // BIFF8: rows in 32 bits
            // The ends of the used rows and columns are multiplied, whatever the first used ones
            // are: ends of 100 and 12 count as 1,200 cells even if the data starts at row 90.
            cells += qint64(le32At(stream, body + 4)) * le16At(stream, body + 10);
        } else if ((type == 0x0200 && length >= 10) || (type == 0x0000 && length == 8)) {
            // Here rows take 16 bits, which moves the column end to another offset. Type 0 must
            // have length 8 exactly, so that a run of zero bytes, which reads as type 0 and length
            // 0, adds nothing.
            cells += qint64(le16At(stream, body + 2)) * le16At(stream, body + 6);
        }
        at = body + length;
    }
    return cells;
}

bool readXls(const QString& path, int sheet, SheetValues* out, QString* error,
             const OutsideLimits& limits) {
    {
        // The inner scope closes the file and frees its bytes before the library opens the same
        // path.
        QFile file(path);
        const auto stream =
            file.open(QIODevice::ReadOnly) ? workbookStream(file.readAll()) : std::nullopt;
        if (stream && claimedCells(*stream, limits.maxClaimedCells) > limits.maxClaimedCells) {
            *error = QStringLiteral("листы книги заявляют больше %1 ячеек: файл повреждён")
                         .arg(limits.maxClaimedCells);
            return false;
        }
    }
    const void* handle = nullptr;
    QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &handle) != FREEXL_OK) {
        // The handle may be set even though the open failed, and the Closer below does not exist
        // yet.
        if (handle) {
            freexl_close(handle);
        }
        *error = QStringLiteral("файл не читается как книга .xls");
        return false;
    }
    struct Closer {
        const void* h;
        // Covers each return from here on, early ones included.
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
    // Has to come before the assign below, which allocates the full grid; the product is taken in
    // 64 bits.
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
                // A cell the library cannot give keeps its default value and does not fail the
                // sheet.
                continue;
            }
            CellValue& cell = out->rows[r][c];
            switch (v.type) {
                case FREEXL_CELL_INT:
                    // Whole numbers are stored as doubles too, so a number has one type in the
                    // grid.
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
                    // The library gives dates as text, "YYYY-MM-DD" with " HH:MM:SS" after it for
                    // a date with time. The first ten characters are the date; the time of day is
                    // dropped.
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
        // Cells count from 1 and the grid from 0, so B3 goes to rows[2][1]. The test keeps both
        // indexes inside the grid sized from lastUsedCell; positions without a cell keep the
        // default value.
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
        // The content picks the reader, not the ending of the name. A file that does not open
        // gives an empty head and goes to readXlsx, whose own open then reports the failure.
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
