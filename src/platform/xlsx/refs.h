#pragma once

// Cell references inside formulas and defined names: found, moved and renamed as a
// spreadsheet program does when rows or columns are inserted or deleted, cells are copied
// or a sheet is renamed.

#include <QString>

#include <functional>
#include <optional>

namespace vorn::xlsx {

struct Ref {
    int row = 0;
    int col = 0;
    bool absRow = false;
    bool absCol = false;
};

// A reference found in a formula: its sheet (empty when the formula's own sheet), its first
// cell and, for a range, its last cell. The callback returns the new text of the reference
// (with its sheet prefix) or nothing to keep it.
struct FoundRef {
    QString sheet;
    bool hasSheet = false;
    Ref first;
    std::optional<Ref> last;
};
using RefRewriter = std::function<std::optional<QString>(const FoundRef&)>;

QString rewriteRefs(const QString& formula, const RefRewriter& rewrite);

QString refText(const Ref& r);
QString quoteSheetName(const QString& sheet);  // 'Лист 1' when it needs quotes

// Rows `at`..`at + count - 1` of `sheet` inserted (count > 0) or deleted (count < 0);
// `ownSheet` is the sheet that holds the formula. Deleted cells become #REF!.
QString shiftRows(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                  int count);
QString shiftColumns(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                     int count);
// A formula copied `dRow` rows and `dCol` columns away: its relative references follow.
QString translate(const QString& formula, int dRow, int dCol);
// References to sheet `from` name `to` instead.
QString renameSheetRefs(const QString& formula, const QString& from, const QString& to);

}  // namespace vorn::xlsx
