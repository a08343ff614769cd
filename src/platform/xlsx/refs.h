#pragma once

// Cell references: the one reader of a reference's text for the whole layer (cell names in
// the XML, ranges, formulas, defined names), and references inside formulas found, moved
// and renamed as a spreadsheet program does when rows or columns are inserted or deleted,
// cells are copied or a sheet is renamed.

#include "platform/xlsx/workbook.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::xlsx {

struct Ref {
    int row = 0;
    int col = 0;
    bool absRow = false;
    bool absCol = false;
};

// "B3", "$B$3", "b3": an optional $, one to three column letters, an optional $ and the row
// number, and nothing else. A spreadsheet program writes capitals and takes either case, and
// so do we. Nothing unless the cell lies inside the sheet (A..XFD, 1..1048576).
std::optional<Ref> parseRef(QStringView text);
std::optional<Ref> parseRef(std::string_view text);  // the same, over the XML's bytes
// "A1:C3" or "B2" over the XML's bytes, corners in order, as parseRange reads the text.
std::optional<Range> parseRange(std::string_view text);
// The number of a <row r="12">: digits only, 1..1048576.
std::optional<int> parseRowNumber(std::string_view text);
// The name of a cell inside the sheet as the XML holds it ("B3"); empty outside the sheet.
std::string cellNameUtf8(int row, int col);

// A range after `count` rows (or columns) were inserted (count > 0) or deleted (count < 0)
// at `at`. Nothing when all its rows were deleted or pushed past the end of the sheet; a
// range pushed partly past the end is cut there. No count overflows the arithmetic.
std::optional<Range> shiftRange(Range r, int at, int count, bool rows);

// A reference found in a formula: its sheet (empty when the formula's own sheet), its first
// cell and, for a range, its last cell. The callback returns the new text of the reference
// (with its sheet prefix) or nothing to keep it.
struct FoundRef {
    // A range of cells, or whole rows (5:6, $5:$6) or whole columns (A:C) written without
    // their other axis: first and last then reach across the whole sheet on it.
    enum class Span { Cells, Rows, Columns };
    Span span = Span::Cells;
    QString sheet;
    bool hasSheet = false;
    // The sheet prefix as the formula wrote it, "!" included: a reference that keeps its sheet
    // keeps its spelling ('Лист1'!A1 stays quoted though it need not be).
    QString written;
    Ref first;
    std::optional<Ref> last;
};
using RefRewriter = std::function<std::optional<QString>(const FoundRef&)>;

QString rewriteRefs(const QString& formula, const RefRewriter& rewrite);

// The cells a formula reads: its references, and whether that is all it reads. A formula
// that names a defined name, a table column, a whole row or column, another workbook, or
// calls a function that reaches cells it does not name (INDIRECT, OFFSET) or depends on where
// it stands or when it runs (ROW, NOW, RAND ...) is not known by its references alone.
struct FormulaInputs {
    std::vector<FoundRef> refs;
    bool onlyRefs = true;
};
FormulaInputs formulaInputs(const QString& formula);

QString refText(const Ref& r);
QString quoteSheetName(const QString& sheet);  // 'Лист 1' when it needs quotes

// Rows `at`..`at + count - 1` of `sheet` inserted (count > 0) or deleted (count < 0);
// `ownSheet` is the sheet that holds the formula. Deleted cells, and cells pushed past the
// end of the sheet, become #REF!.
QString shiftRows(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                  int count);
QString shiftColumns(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                     int count);
// A formula copied `dRow` rows and `dCol` columns away: its relative references follow, and
// one that would leave the sheet becomes #REF!.
QString translate(const QString& formula, int dRow, int dCol);
// References to sheet `from` name `to` instead.
QString renameSheetRefs(const QString& formula, const QString& from, const QString& to);
// References to the columns of table `from` ("Коды[Код]", "Коды[#All]") name table `to`.
QString renameTableRefs(const QString& formula, const QString& from, const QString& to);

}  // namespace vorn::xlsx
