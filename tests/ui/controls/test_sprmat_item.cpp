// The item picker over a directory of two items, one shared by all organisations.

#include "ui/controls/sprmat_item.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

class SprMat : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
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
        paper = db->lastInsertId() - 1;
    }

    std::int64_t paper = 0;
    shell::OrgRequisites oorg{*db, vars, admParameters, date, ui};
    SprMatItem item{*db, oorg, CodeCheck(*db, vars, admParameters)};
};

TEST_F(SprMat, TypedTextNeverChangesTheCode) {
    item.set_value("000000000101");
    item.box = "000000000202";  // typed over, then the box is left
    item.check();
    EXPECT_EQ(item.box, "000000000101");
    EXPECT_EQ(item.get_value(), "000000000101");
    EXPECT_EQ(item.get_im(), "Бумага офисная");
}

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

TEST_F(SprMat, TheWindowOpensOnTheDirectoryUnderTheHostsCondition) {
    item.set_value("000000000101");
    item.save_where = {"substr(sch, 1, 3) = ?", {"105"}};
    const auto r = item.windowRequest();
    EXPECT_EQ(r.caption, " Справочник материалов");
    EXPECT_EQ(r.table, "materspr");
    EXPECT_EQ(r.keyField, "kod");
    EXPECT_EQ(r.order, "immat");
    EXPECT_EQ(r.editFormName, "form_materspr_edit");
    EXPECT_EQ(r.value.text(), "000000000101");
    EXPECT_EQ(r.where.args, db::Args({"105"}));
    EXPECT_FALSE(r.c_org) << "no organisation condition of its own";
    QStringList fields;
    for (const auto& c : r.columns) {
        fields << c.field + ":" + QString::number(c.width);
    }
    EXPECT_EQ(fields, QStringList({"kod:80", "numinv:70", "cena:80", "immat:290"}));
}

}  // namespace
