// The item picker over a directory of two items, one shared by all organisations.

#include "ui/controls/sprmat_item.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

// Runs the picker's logic without a widget: box and label are plain members of the item that a
// test can set and read.
class SprMat : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The item is constructed before SetUp runs, so this colour reaches it only because it is
        // read later, when a code is checked.
        admParameters.InsertParameter("lbl_forecolor_err",
                                      QString::number(ColourNumber::fromRgb(128, 0, 0).value));
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "000000000101"},
                                             {"immat", "Бумага офисная"},
                                             {"numinv", "И-1"},
                                             {"sch", "105 36"},
                                             {"c_org", 5}}));
        ASSERT_TRUE(
            db->insert(u"materspr",
                       {{"kod", "000000000202"}, {"immat", "Стол письменный"}, {"sch", "101 36"}}));
        // The last id belongs to the second insert, so one less is the paper. This holds as long
        // as the two inserts follow each other directly.
        paper = db->lastInsertId() - 1;
    }

    std::int64_t paper = 0;
    shell::OrgRequisites oorg{*db, vars, admParameters, date, ui};
    SprMatItem item{*db, oorg, CodeCheck(*db, vars, admParameters)};
};

// The text typed over is itself a valid code of another item, and check still puts back the stored
// one. A new code comes in through set_value or chosen, not through the box.
TEST_F(SprMat, TypedTextNeverChangesTheCode) {
    item.set_value("000000000101");
    item.box = "000000000202";  // typed over, then the box is left
    item.check();
    EXPECT_EQ(item.box, "000000000101");
    EXPECT_EQ(item.get_value(), "000000000101");
    EXPECT_EQ(item.get_im(), "Бумага офисная");
}

// The code is kept as given while the name gives way to the error text in the configured colour,
// and the key is 0 as if nothing were chosen. clear removes the error text along with the code.
TEST_F(SprMat, AnUnknownCodeStaysStoredBehindTheErrorText) {
    item.set_value("999");
    EXPECT_EQ(item.get_value(), "999");
    EXPECT_EQ(item.get_im(), kWrongCode);
    EXPECT_EQ(item.label.colour, ColourNumber::fromRgb(128, 0, 0));
    EXPECT_EQ(item.get_c_tab(), 0);
    item.clear();
    EXPECT_EQ(item.get_value(), "");
    EXPECT_EQ(item.box, "");
    EXPECT_EQ(item.get_im(), "");
}

TEST_F(SprMat, TheKeyAndTheColumnsOfTheChosenItem) {
    EXPECT_EQ(item.get_c_tab(), 0) << "nothing chosen";
    item.chosen("000000000101");
    EXPECT_EQ(item.get_c_tab(), paper);
    EXPECT_EQ(item.get_field()->text(), "Бумага офисная") << "an empty name is the name";
    EXPECT_EQ(item.get_field("numinv")->text(), "И-1");
}

TEST_F(SprMat, TheLookupOpensTheDirectoryWithItsColumnsAndHotFind) {
    // book is static, so the description depends on no database and no chosen item. The columns
    // are compared whole and in order: one added, moved or renamed there needs the same change
    // here.
    const RecordBook b = SprMatItem::book();
    EXPECT_EQ(b.save_caption, " Справочник материалов");
    EXPECT_EQ(b.save_table, "materspr");
    EXPECT_EQ(b.save_keyfield, "kod");
    EXPECT_EQ(b.save_fieldim, "immat");
    EXPECT_EQ(b.save_order, "immat");
    EXPECT_EQ(b.save_editformname, "form_materspr_edit");
    EXPECT_EQ(b.save_fieldfind1, "kod");
    EXPECT_EQ(b.save_fieldfind2, "immat");
    EXPECT_FALSE(b.save_c_org) << "no organisation condition of its own";
    EXPECT_TRUE(b.save_where.isEmpty());
    EXPECT_EQ(b.array_cursor,
              ColumnCells({{"kod", "Код", "80", "kod", "1", ""},
                           {"numinv", "Инв.Ном.", "70", "numinv, immat", "1", ""},
                           {"cena", "Бал.Стоим.", "80", "cena, immat", "", ""},
                           {"immat", "Наименование", "290", "immat, kod", "1", ""}}));
}

}  // namespace
