/*
 * Checks how a grid column is read from a row of text cells, and how column names and sort orders
 * are turned into numbers and SQL. The meaning of a cell comes from its position alone, so
 * fromCells must cope with rows that are full, short or blank. Colours stay as expressions in the
 * column and are worked out later, from a palette and a function that answers conditions.
 */
#include "ui/grids/grid_description.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

TEST(GridColumn, EveryCellOfADescriptionRowHasItsPlace) {
    // The field name loses its blanks, since it has to match a real field, while the caption keeps
    // its leading blank and line break. The cells "summa > 0", "summa < 0" and "itog" are filled
    // on purpose, to show that they set no condition.
    const GridColumn c = GridColumn::fromCells({" summa ",
                                                " Сумма\nоперации",
                                                "90",
                                                "summa desc",
                                                "1",
                                                "99",
                                                "1",
                                                "Z",
                                                "9 999 999 999.99",
                                                "1",
                                                "RGB(255, 0, 0)",
                                                "summa > 0",
                                                "this.parent.color_gr1",
                                                "summa < 0",
                                                "itog",
                                                "1",
                                                "summa_txt",
                                                "1",
                                                "2",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                ""});
    EXPECT_EQ(c.field, "summa");
    EXPECT_EQ(c.caption, " Сумма\nоперации");
    EXPECT_EQ(c.width, 90);
    EXPECT_EQ(c.order, "summa desc");
    EXPECT_TRUE(c.searchable);
    EXPECT_EQ(c.filterMask, "99");
    EXPECT_EQ(c.alignment, CellAlignment::Right);
    EXPECT_EQ(c.format, "Z");
    EXPECT_EQ(c.displayMask, "9 999 999 999.99");
    EXPECT_TRUE(c.negativeInRed);
    const GridPalette palette = GridPalette::defaults();
    // colour() wants something to answer conditions. Neither colour here depends on one, so an
    // answer of false must not change the result.
    const auto never = [](const GridCondition&) { return false; };
    ASSERT_TRUE(c.backColour);
    EXPECT_EQ(c.backColour->colour(palette, never), ColourNumber::fromRgb(255, 0, 0));
    ASSERT_TRUE(c.textColour);
    // The dotted path is looked up in the palette given to colour(), so the column follows
    // whichever palette is in use.
    EXPECT_EQ(c.textColour->colour(palette, never), palette.color_gr1);
    // Conditions are never taken from text: the host sets them on the struct.
    EXPECT_FALSE(c.backWhen);
    EXPECT_FALSE(c.textWhen);
    EXPECT_FALSE(c.boldWhen);
    EXPECT_TRUE(c.noValueFilter);
    // A separate field supplies the values when its cell is filled; with an empty cell,
    // valueField() falls back to the column's own field.
    EXPECT_EQ(c.valueField(), "summa_txt");
    EXPECT_TRUE(c.hidden);
    EXPECT_EQ(c.hostMenu, "2");
}

TEST(GridColumn, EmptyCellsGiveTheDefaults) {
    // A row that ends after its first cell and a row padded with blanks must read the same, so a
    // description may stop at its last useful cell.
    for (const QStringList& cells :
         {QStringList{"im"}, QStringList{"im", "  ", " ", "", "", "", " ", "", "", "", "x"}}) {
        const GridColumn c = GridColumn::fromCells(cells);
        EXPECT_EQ(c.field, "im");
        // With no caption given, the field name is shown.
        EXPECT_EQ(c.shownCaption(), "im");
        // The width is optional, and this checks that none is set. A width of 0 would count as set
        // and fail here, which is the difference the "0" case further down relies on.
        EXPECT_FALSE(c.width);
        EXPECT_TRUE(c.order.isEmpty());
        EXPECT_FALSE(c.searchable);
        EXPECT_EQ(c.alignment, CellAlignment::Automatic);
        EXPECT_FALSE(c.negativeInRed);
        EXPECT_FALSE(c.backColour);  // "x" is no colour
        EXPECT_FALSE(c.noValueFilter);
        EXPECT_EQ(c.valueField(), "im");
        EXPECT_FALSE(c.hidden);
        EXPECT_TRUE(c.hostMenu.isEmpty());
    }
    const struct {
        const char* cell;
        CellAlignment alignment;
    } alignments[] = {{"0", CellAlignment::Left},
                      {"1", CellAlignment::Right},
                      {"2", CellAlignment::Centre},
                      {"3", CellAlignment::Automatic},
                      {"7", CellAlignment::Automatic}};
    // Codes 0, 1 and 2 name a side or the centre. Both 3 and the unknown 7 give Automatic, so an
    // unexpected code does no harm to the row.
    for (const auto& a : alignments) {
        EXPECT_EQ(GridColumn::fromCells({"f", "", "", "", "", "", a.cell}).alignment, a.alignment)
            << a.cell;
    }
    // A width of "0" is a width, not "fit to the contents".
    EXPECT_EQ(GridColumn::fromCells({"f", "", "0"}).width, 0);
    // A bare decimal number is taken as the colour number itself, with no RGB() around it.
    EXPECT_EQ(GridColumn::fromCells({"f", "", "", "", "", "", "", "", "", "", "8421504"})
                  .backColour->colour(GridPalette::defaults(),
                                      [](const GridCondition&) { return false; }),
              ColourNumber{8421504});
}

TEST(GridColumn, ColumnNamesAndOrders) {
    // The word is matched in any letter case and the digits after it are read whole, so column12
    // gives 12. A name of another form gives 0, which stands for no column.
    EXPECT_EQ(columnNumber("Column5"), 5);
    EXPECT_EQ(columnNumber("column12"), 12);
    EXPECT_EQ(columnNumber("Header1"), 0);
    EXPECT_EQ(columnNumber(""), 0);
    EXPECT_EQ(columnName(3), "Column3");
    // Each field is quoted and wrapped in vorder() on its own, with DESC left outside the call.
    // The text is split at commas and a part is kept or dropped whole: in the example below, "im;
    // DROP TABLE host" goes altogether, its im included, and c_tab remains.
    EXPECT_EQ(orderSql("datdok, numdok"), "vorder(\"datdok\"), vorder(\"numdok\")");
    EXPECT_EQ(orderSql("summa DESC"), "vorder(\"summa\") DESC");
    // Anything but field names is left out of the statement.
    EXPECT_EQ(orderSql("im; DROP TABLE host,c_tab"), "vorder(\"c_tab\")");
    // No order gives empty text, which a caller has to allow for before writing ORDER BY.
    EXPECT_EQ(orderSql(""), "");
}

}  // namespace
