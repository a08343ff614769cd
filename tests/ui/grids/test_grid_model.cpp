/*
 * Runs GridModel over temporary tables in a real database and compares what it shows with known
 * values or with the engine's own answer. The fixture fills a table of a thousand rows, and
 * several tests make smaller ones for sorting, formatting and check boxes. A test attaches a model
 * to a table by name, may then set an order and a filter with arrange, and reads through value,
 * data or the row lookups. The expected row numbers follow from how the fixture numbers its rows,
 * so changing that data changes them too.
 */
#include "ui/grids/grid_model.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

class Model : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE big (n INTEGER, name TEXT, sm REAL, dt TEXT)"));
        db::Transaction t(*db);
        // Row i gets n = i and, in a fresh table, rowid i as well, which the row lookups below
        // count on. For i = 4 the name is n00996, as 1000 - 4 = 996 padded to five digits.
        for (int i = 1; i <= kRows; ++i) {
            // Names run backwards so that an order by name reverses the rows.
            ASSERT_TRUE(db->exec(u"INSERT INTO big VALUES (?, ?, ?, ?)",
                                 {i, QString("n%1").arg(kRows - i, 5, 10, QChar('0')), i * 0.5,
                                  QDate(2024, 1, 1).addDays(i % 366)}));
        }
        ASSERT_TRUE(t.commit());
    }

    // Only the name column has a caption; the header of a column without one shows its field name.
    static GridDescription columns() {
        GridColumn n;
        n.field = "n";
        GridColumn name;
        name.field = "name";
        name.caption = "Имя";
        GridColumn sm;
        sm.field = "sm";
        GridColumn dt;
        dt.field = "dt";
        return {n, name, sm, dt};
    }

    static constexpr int kRows = 1000;  // five pages
};

TEST_F(Model, ReadsThePagesItIsAskedForInTheOrderAndFilterGiven) {
    GridModel m(*db);
    ASSERT_TRUE(m.attach("big", columns(), false));
    EXPECT_EQ(m.rowCount(), kRows);
    EXPECT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Имя");
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "n");
    // The last page, then the first, then one between: each row is where its order says.
    EXPECT_EQ(m.value(999, "n").integer(), 1000);
    // Field names are matched without regard to case: "N" finds the column n.
    EXPECT_EQ(m.value(0, "N").integer(), 1);
    EXPECT_EQ(m.data(m.index(450, 0)).toString(), "451");
    // A row past the end and an unknown field both read as null instead of failing.
    EXPECT_TRUE(m.value(1000, "n").isNull());
    EXPECT_TRUE(m.value(5, "missing").isNull());

    ASSERT_TRUE(m.arrange("name", {}));
    // The smallest name, n00000, belongs to n = 1000, so the order by name turns the table round.
    EXPECT_EQ(m.value(0, "n").integer(), 1000);
    EXPECT_EQ(m.value(999, "n").integer(), 1);
    ASSERT_TRUE(
        m.arrange("name", GridCondition::compare("n", GridCondition::Op::LessOrEqual, 300)));
    EXPECT_EQ(m.rowCount(), 300);
    // With n up to 300 in order of name, row r holds n = 300 - r. So rowid 1 stands at row 299 and
    // n = 42 at row 258.
    EXPECT_EQ(m.value(0, "n").integer(), 300);
    EXPECT_EQ(m.rowOfRowId(1), 299);
    // The row exists in the table but the filter leaves it out, which counts as not found.
    EXPECT_EQ(m.rowOfRowId(301), -1);
    EXPECT_EQ(m.firstRowWhere(GridCondition::equal("n", 42)), 258);
    // The search starts at the row given, here one past the only match, and does not wrap round to
    // the beginning.
    EXPECT_EQ(m.firstRowWhere(GridCondition::equal("n", 42), 259), -1);
    EXPECT_EQ(m.firstRowWhere(GridCondition::equal("n", 999)), -1);

    // A host that adds rows to its cursor reads them with the same order and filter.
    ASSERT_TRUE(db->exec(u"INSERT INTO big VALUES (0, 'z', 0, '')"));
    // The new row has n = 0 and passes the filter; its name z sorts after the names that begin
    // with n, so it comes last, at row 300.
    ASSERT_TRUE(m.requery());
    EXPECT_EQ(m.rowCount(), 301);
    EXPECT_EQ(m.value(300, "name").text(), "z");
}

TEST_F(Model, SortsAsTheEngineOrdersWithTheCollation) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE mixed (x, y)"));
    // Null, numbers and texts are mixed, with pairs differing in case or trailing blanks. The
    // values 5 and "b" occur twice, so that some keys tie.
    const db::Value xs[] = {nullptr, 5,   2.5,  -1,  "b",       "a",  "ab", "a  ", "Я", "я",
                            "Ё",     "ё", "10", "9", "O'Brien", "中", "",   5,     "b"};
    int i = 0;
    for (const db::Value& x : xs) {
        // The second column cycles through 0, 1 and 2, so an order by y leaves ties that x has to
        // settle.
        ASSERT_TRUE(db->exec(u"INSERT INTO mixed VALUES (?, ?)", {x, i++ % 3}));
    }
    const struct {
        const char* order;
        const char* engine;
    } orders[] = {
        {"x", "x COLLATE CP1251"},
        {"x desc", "x COLLATE CP1251 DESC"},
        {"y, x DESC", "y, x COLLATE CP1251 DESC"},
        {"y desc, x", "y DESC, x COLLATE CP1251"},
    };
    GridColumn x;
    x.field = "x";
    GridModel m(*db);
    ASSERT_TRUE(m.attach("mixed", {x}, false));
    // One model takes the orders in turn, so nothing of an earlier order may linger.
    for (const auto& o : orders) {
        ASSERT_TRUE(m.arrange(o.order, {}));
        std::vector<std::int64_t> shown;
        for (int r = 0; r < m.rowCount(); ++r) {
            shown.push_back(m.rowIdAt(r));
        }
        // The trailing rowid fixes the order of equal keys: the two fives, rowids 2 and 18, are
        // expected in that order even where x is descending.
        EXPECT_EQ(shown, db->queryIntegers(
                             QString("SELECT rowid FROM mixed ORDER BY %1, rowid").arg(o.engine)))
            << o.order;
    }
}

TEST_F(Model, WritesOnlyWhenWritableAndShowsTheWrite) {
    GridModel m(*db);
    ASSERT_TRUE(m.attach("big", columns(), false));
    // A model refuses writes until setWritable is called.
    EXPECT_FALSE(m.setField(3, "name", "x"));
    m.setWritable(true);
    // Reading first makes the model fetch the row, so the check after the write proves that it
    // does not go on showing the value it had read.
    EXPECT_EQ(m.value(3, "name").text(), "n00996");  // read before the write
    EXPECT_TRUE(m.setField(3, "name", "x"));
    EXPECT_EQ(m.value(3, "name").text(), "x");
    EXPECT_FALSE(m.setField(3, "no_such_field", "x"));
    ASSERT_TRUE(m.arrange({}, GridCondition::compare("n", GridCondition::Op::Greater, 995)));
    // The condition works within the filter: n = 1 to 995 also satisfy n < 998, but the filter
    // hides them and they stay unmarked. Only 996 and 997 meet both.
    EXPECT_TRUE(m.setFieldWhere("name", "marked",
                                GridCondition::compare("n", GridCondition::Op::Less, 998)));
    EXPECT_EQ(db->scalar(u"SELECT group_concat(n) FROM big WHERE name = 'marked'")->text(),
              "996,997");
    EXPECT_EQ(m.value(0, "name").text(), "marked");
}

TEST_F(Model, CellsShowTheirValuesAsTheProgramWritesThem) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE vals (a REAL, b INTEGER, d TEXT, t TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO vals VALUES (1234567.5, 0, '2024-03-05', 'Касса  ')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO vals VALUES (-0.125, 7, '', '2024-13-01')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO vals VALUES (0, NULL, NULL, '')"));
    GridColumn plain;
    plain.field = "a";
    // The cells count by position: the seventh gives the alignment, the Z in the eighth blanks a
    // zero, and the ninth is the number mask. The column named whole has no Z, so its zero is
    // shown.
    GridColumn masked = GridColumn::fromCells({"a", "", "", "", "", "", "", "Z", "9 999 999.99"});
    GridColumn zero = GridColumn::fromCells({"b", "", "", "", "", "", "", "Z"});
    GridColumn whole = GridColumn::fromCells({"b", "", "", "", "", "", "0"});
    GridColumn date;
    date.field = "d";
    GridColumn text;
    text.field = "t";
    GridModel m(*db);
    ASSERT_TRUE(m.attach("vals", {plain, masked, zero, whole, date, text}, false));
    const struct {
        int row;
        int column;
        const char* shown;
    } cells[] = {
        {0, 0, "1234567,50"}, {0, 1, "1 234 567,50"},
        {0, 2, ""},           {0, 3, "0"},
        {0, 4, "05.03.24"},   {0, 5, "Касса  "},
        {1, 0, "-0,125"},     {1, 1, "       -0,13"},
        {1, 2, "7"},          {1, 4, ""},
        {1, 5, "2024-13-01"}, {2, 1, ""},
        {2, 2, ""},           {2, 4, ""},
    };
    // The mask is twelve characters wide, so -0.125 is rounded to two decimals and padded on the
    // left to that width, while the plain column keeps the third decimal. The text 2024-13-01 has
    // no valid month and stays as stored.
    for (const auto& c : cells) {
        EXPECT_EQ(m.data(m.index(c.row, c.column)).toString(), c.shown)
            << "row " << c.row << " column " << c.column;
    }
    // The mask drops the vertical flags, so that the comparisons concern the horizontal side
    // alone.
    const auto align = [&m](int row, int column) {
        return m.data(m.index(row, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0, 0), Qt::AlignRight);  // automatic: a number
    EXPECT_EQ(align(0, 5), Qt::AlignLeft);   // automatic: a text
    EXPECT_EQ(align(0, 3), Qt::AlignLeft);   // as the description says
}

TEST_F(Model, TheFirstColumnCanBeACheckBoxThatTheUserCannotTick) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE marks (fl INTEGER, im TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO marks VALUES (1, 'a'), (0, 'b')"));
    GridColumn fl;
    fl.field = "fl";
    GridColumn im;
    im.field = "im";
    GridModel m(*db);
    // The last argument turns the first column into the check box.
    ASSERT_TRUE(m.attach("marks", {fl, im}, true));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The marked column gives no display value, so no 1 or 0 appears beside the box; the ordinary
    // column in turn gives no check state.
    EXPECT_FALSE(m.data(m.index(0, 0)).isValid());
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(m.flags(m.index(0, 0)) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
}

TEST_F(Model, ACursorThatCannotBeReadShowsNothing) {
    GridModel m(*db);
    // A failed attach leaves the model empty but usable: reads give null and a search gives -1,
    // even with an empty condition.
    EXPECT_FALSE(m.attach("no_such_cursor", columns(), false));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_TRUE(m.value(0, "n").isNull());
    EXPECT_EQ(m.firstRowWhere(GridCondition()), -1);
}

}  // namespace
