#pragma once

// The small spreadsheet reader the sheet readers work through: a workbook's active sheet read
// once, an active cell, and a block of cells from it, each cell as the text the templates
// expect. It stands where a spreadsheet program's automation would, with what the readers
// ask of it and nothing more.

#include "platform/xlsx/outside.h"

#include <QString>

namespace vorn::treasury {

// How a date cell is given as text.
enum class DateText { FourDigitYear, TwoDigitYear };

class SheetReader {
public:
    // Reads the sheet that was active when the workbook was saved; false, with the reason,
    // when it cannot be read.
    bool Excel_File_Open(const QString& path, QString* reason = nullptr);
    // Rows and columns from 1; false outside the sheet's bounds.
    bool Set_ActiveCell(int row, int column);
    // The block from the active cell to the sheet's last used row and column; with
    // `toFirstBlankRow` it ends before the first wholly blank row below the active cell
    // instead. False when the active cell lies beyond the used cells.
    bool Select_Range(bool toFirstBlankRow = false);
    int Get_Array_Size_Row() const { return blockRows_; }
    int Get_Array_Size_Column() const { return blockColumns_; }
    // A cell of the block, counted from 1, as text; `byDefault` for an empty cell.
    QString Get_Array(int row, int column, const QString& byDefault = {},
                      DateText dates = DateText::FourDigitYear) const;
    // A cell of the block as read, nullptr outside it.
    const xlsx::CellValue* Get_Value(int row, int column) const;
    // A cell of the sheet itself as text; empty when it is empty or outside the sheet.
    QString cellText(int row, int column, DateText dates = DateText::FourDigitYear) const;
    int activeRow() const { return activeRow_; }
    int activeColumn() const { return activeColumn_; }
    // The last block's last row on the sheet.
    int blockLastRow() const { return activeRow_ + blockRows_ - 1; }
    int usedRows() const { return int(sheet_.rows.size()); }
    int usedColumns() const { return sheet_.rows.empty() ? 0 : int(sheet_.rows.front().size()); }
    void RELEASE() { sheet_ = {}; blockRows_ = blockColumns_ = 0; }

private:
    xlsx::SheetValues sheet_;
    int activeRow_ = 1;
    int activeColumn_ = 1;
    int blockRows_ = 0;
    int blockColumns_ = 0;
};

// A cell's value as the readers' templates expect its text: numbers with a decimal comma and
// no grouping, dates as day.month.year.
QString cellValueText(const xlsx::CellValue& value, DateText dates = DateText::FourDigitYear);

}  // namespace vorn::treasury
