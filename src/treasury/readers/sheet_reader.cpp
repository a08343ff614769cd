/*
 * Holds one sheet in memory and gives out its cells as text or as read. Excel_File_Open fills the
 * sheet, Set_ActiveCell places the corner and Select_Range measures the block from it; Get_Array
 * and Get_Value then count from that corner. The block is kept only as a size, so Select_Range has
 * to be called again after the active cell moves.
 */
#include "treasury/readers/sheet_reader.h"

#include <cmath>

namespace vorn::treasury {

QString cellValueText(const xlsx::CellValue& value, DateText dates) {
    const QString dateFormat = dates == DateText::TwoDigitYear ? QStringLiteral("dd.MM.yy")
                                                               : QStringLiteral("dd.MM.yyyy");
    if (const auto* s = std::get_if<QString>(&value)) {
        return *s;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        // Below 1e15 a whole number fits qint64 exactly, so 1500.0 becomes "1500".
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 1e15) {
            return QString::number(qint64(*d));
        }
        // The shortest text that reads back as the same number, never in exponent form.
        QString text = QString::number(*d, 'f', 10);
        // 1234.5 is first "1234.5000000000", then "1234,5". The point stops the loop, so the zeros
        // of the whole part stay.
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
        return text.replace(u'.', u',');
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? QStringLiteral("Да") : QStringLiteral("Нет");
    }
    if (const auto* d = std::get_if<QDate>(&value)) {
        return d->toString(dateFormat);
    }
    if (const auto* t = std::get_if<QDateTime>(&value)) {
        // A time of midnight counts as no time: the text is the date alone.
        return t->time() == QTime(0, 0) ? t->date().toString(dateFormat)
                                        : t->toString(dateFormat + QStringLiteral(" hh:mm:ss"));
    }
    if (const auto* t = std::get_if<QTime>(&value)) {
        return t->toString(QStringLiteral("hh:mm:ss"));
    }
    return {};
}

// The old sheet is released first, so a failed open leaves an empty one, on which Select_Range
// gives false.
bool SheetReader::Excel_File_Open(const QString& path, QString* reason) {
    RELEASE();
    QString error;
    if (!xlsx::readOutsideSheet(path, 0, &sheet_, &error)) {
        if (reason) {
            *reason = error;
        }
        sheet_ = {};
        return false;
    }
    activeRow_ = activeColumn_ = 1;
    return true;
}

// The bounds are those of the format, not of the used cells; a cell beyond the latter is accepted
// here and refused by Select_Range.
bool SheetReader::Set_ActiveCell(int row, int column) {
    if (row < 1 || column < 1 || row > xlsx::kLastRow || column > xlsx::kLastColumn) {
        return false;
    }
    activeRow_ = row;
    activeColumn_ = column;
    return true;
}

// With the active cell at row 3, column 2, and 10 rows by 5 columns used, a blank row 7 gives a
// block of 4 by 4. Only columns from the active one on decide whether a row is blank, and a blank
// active row gives false with an empty block.
bool SheetReader::Select_Range(bool toFirstBlankRow) {
    blockRows_ = blockColumns_ = 0;
    if (activeRow_ > usedRows() || activeColumn_ > usedColumns()) {
        return false;
    }
    int last = usedRows();
    if (toFirstBlankRow) {
        for (int r = activeRow_; r <= usedRows(); ++r) {
            bool blank = true;
            for (int c = activeColumn_; c <= usedColumns() && blank; ++c) {
                blank = cellText(r, c).trimmed().isEmpty();
            }
            if (blank) {
                last = r - 1;
                break;
            }
        }
        if (last < activeRow_) {
            return false;
        }
    }
    blockRows_ = last - activeRow_ + 1;
    blockColumns_ = usedColumns() - activeColumn_ + 1;
    return true;
}

// usedColumns() is the width of the first row, so the rows of sheet_ all have to be as wide.
QString SheetReader::cellText(int row, int column, DateText dates) const {
    if (row < 1 || column < 1 || row > usedRows() || column > usedColumns()) {
        return {};
    }
    return cellValueText(sheet_.rows[std::size_t(row - 1)][std::size_t(column - 1)], dates);
}

const xlsx::CellValue* SheetReader::Get_Value(int row, int column) const {
    if (row < 1 || column < 1 || row > blockRows_ || column > blockColumns_) {
        return nullptr;
    }
    const int r = activeRow_ + row - 1;
    const int c = activeColumn_ + column - 1;
    if (r > usedRows() || c > usedColumns()) {
        return nullptr;
    }
    return &sheet_.rows[std::size_t(r - 1)][std::size_t(c - 1)];
}

QString SheetReader::Get_Array(int row, int column, const QString& byDefault,
                               DateText dates) const {
    if (row < 1 || column < 1 || row > blockRows_ || column > blockColumns_) {
        return byDefault;
    }
    const QString text = cellText(activeRow_ + row - 1, activeColumn_ + column - 1, dates);
    return text.isEmpty() ? byDefault : text;
}

}  // namespace vorn::treasury
