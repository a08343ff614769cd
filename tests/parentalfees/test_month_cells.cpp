#include "parentalfees/attendance/month_cells.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

TEST(MonthCells, ATypedFigureIsTakenWholeOrRefusedWithWords) {
    struct Case {
        CellFigure figure;
        const char* typed;
        const char* units;    // the figure taken, at its column's decimals; "" when refused
        const char* refusal;  // a part of the words that refuse it
    } cases[] = {
        {CellFigure::Hours, "168", "16800", ""},
        {CellFigure::Hours, " 7,5 ", "750", ""},
        {CellFigure::Amount, "1 234,56", "123456", ""},
        {CellFigure::Amount, "1.234,56", "123456", ""},
        {CellFigure::Amount, "1,234.56", "123456", ""},
        {CellFigure::Amount, "-15,00", "-1500", ""},
        {CellFigure::Coefficient, "0,3333", "3333", ""},
        {CellFigure::Days, "21", "21", ""},
        // A place too many after the comma is not rounded away, nor before it cut.
        {CellFigure::Hours, "7,555", "", "после запятой больше 2"},
        {CellFigure::Coefficient, "0,33333", "", "после запятой больше 4"},
        {CellFigure::Days, "12,5", "", "целое число"},
        {CellFigure::Amount, "1234567890123,00", "", "не помещается"},
        {CellFigure::Coefficient, "1234567890", "", "не помещается"},
        // Nothing that is no figure reads as 0.
        {CellFigure::Hours, ",", "", "не число"},
        {CellFigure::Amount, "-", "", "не число"},
        {CellFigure::Days, "двадцать", "", "не число"},
        {CellFigure::Amount, "12\t5", "", "не число"},  // two cells pasted into one
        {CellFigure::Amount, "1.23.4", "", "разряды"},
        {CellFigure::Days, "", "", "Введите количество дней."},
        {CellFigure::Hours, "  ", "", "Введите количество часов."},
        // Only an amount may be below 0.
        {CellFigure::Days, "-3", "", "не меньше нуля: «-3»"},
        {CellFigure::Hours, "-0,5", "", "не меньше нуля"},
        {CellFigure::Coefficient, "-1", "", "не меньше нуля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const CellReading read = readCell(c.figure, QString::fromUtf8(c.typed));
        if (*c.units) {
            ASSERT_TRUE(read.number);
            EXPECT_EQ(QString::number(read.number->units), QString::fromUtf8(c.units));
            EXPECT_TRUE(read.refusal.isEmpty());
        } else {
            EXPECT_FALSE(read.number);
            EXPECT_TRUE(read.refusal.contains(QString::fromUtf8(c.refusal)))
                << read.refusal.toStdString();
        }
    }
}

}  // namespace
