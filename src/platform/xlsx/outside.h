#pragma once

// Reading a sheet of a spreadsheet that another program wrote: .xlsx through this layer,
// legacy .xls (read-only) through libfreexl. The values only; formats are not read.

#include "platform/xlsx/workbook.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::xlsx {

struct SheetValues {
    QStringList sheetNames;  // all sheets of the file
    QString name;            // the sheet read
    // Row by row from A1; a row is as long as the sheet's widest used row.
    std::vector<std::vector<CellValue>> rows;
};

// The values are laid out as a full grid from A1 to the last used cell, some 32 bytes a cell:
// a file with one cell in A1 and one far down and right would ask for gigabytes. 4,000,000
// cells (128 MB) hold a statement of 100,000 lines by 40 columns.
struct OutsideLimits {
    int maxRows = kLastRow;
    int maxColumns = kLastColumn;
    qint64 maxCells = 4'000'000;
    // The cells that all sheets of an .xls claim: its library sets aside room for each of
    // them as it opens the file, some 16 bytes a cell, whatever the file holds. Two sheets
    // of the largest size the format knows pass.
    qint64 maxClaimedCells = 2 * 65536 * 256;
};

// Reads sheet `sheet` (from 1); 0 reads the sheet that was active when the workbook was saved
// (of an .xls, whose library does not tell it, the first). False with a message naming the
// file when it cannot be read, has no such sheet or exceeds the limits.
bool readOutsideSheet(const QString& path, int sheet, SheetValues* out, QString* error,
                      const OutsideLimits& limits = {});

}  // namespace vorn::xlsx
