/*
 * Tests the state behind the account combo without a widget. The fixture stores two accounts for
 * organisation 5 and one for organisation 7; Init then loads the accounts of one organisation into
 * a cursor of the combo's own. After that the text decides both the value returned and the
 * background colour.
 */
#include "ui/grids/m_srch_select.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;
using shell::XValue;

namespace {

class AccountCombo : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        for (auto [org, rsch, im] : {std::tuple{5, "40204810000000000001", " Бюджетный "},
                                     {7, "40601810000000000002", "Чужой"},
                                     {5, "03234643000000000100", "Лицевой"}}) {
            ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", org}, {"rsch", rsch}, {"im", im}}));
        }
    }
    const ColourNumber placed = ColourNumber::fromRgb(230, 230, 230);
};

TEST_F(AccountCombo, ListsTheOrganisationsAccountsInTheTablesOrder) {
    SrchSelectState combo(*db, "txtRsch");
    ASSERT_TRUE(combo.Init(5, placed));
    EXPECT_EQ(combo.accounts(), (QStringList{"40204810000000000001", "03234643000000000100"}));
    // The name was stored with a blank on either side; the cursor holds it trimmed.
    EXPECT_EQ(db->scalar("SELECT im FROM " + combo.get_cursor_name() + " LIMIT 1")->text(),
              "Бюджетный");
    SrchSelectState none(*db, "txtRsch");
    ASSERT_TRUE(none.Init(99, placed));
    EXPECT_TRUE(none.accounts().isEmpty());
    // An empty list does not prevent typing. The text has 23 characters, and the value keeps the
    // first 20.
    none.setText("40204810000000000001999");  // the user can still type one
    EXPECT_EQ(none.get_value(), "40204810000000000001");
}

TEST_F(AccountCombo, CombosOfOneNameKeepTheirOwnCursors) {
    // Held by pointer so that it can be destroyed while the second combo lives on; its cursor must
    // go and the other stay.
    auto first = std::make_unique<SrchSelectState>(*db, "txtRsch");
    SrchSelectState second(*db, "txtRsch");
    ASSERT_TRUE(first->Init(5, placed));
    ASSERT_TRUE(second.Init(5, placed));
    EXPECT_NE(first->get_cursor_name(), second.get_cursor_name());
    EXPECT_TRUE(first->get_cursor_name().startsWith("txtRsch_Cur"));
    const QString gone = first->get_cursor_name();
    first.reset();  // its form closes
    EXPECT_FALSE(db->cursorExists(gone));
    EXPECT_EQ(second.accounts().size(), 2);
}

TEST_F(AccountCombo, EmptyColourUntilAnAccountIsShown) {
    SrchSelectState combo(*db, "txtRsch");
    ASSERT_TRUE(combo.Init(5, placed));
    EXPECT_EQ(combo.get_backcolor_empty(), placed);
    EXPECT_EQ(combo.backColour(), placed);
    combo.setText("4");
    EXPECT_EQ(combo.backColour(), kWhite);
    combo.setText("   ");
    // Blanks alone count as empty.
    EXPECT_EQ(combo.backColour(), placed);
    // A colour given as text is refused and the former one stays, even if the text holds digits.
    EXPECT_FALSE(combo.set_backcolor_empty(XValue("255")));
    EXPECT_EQ(combo.get_backcolor_empty(), placed);
    EXPECT_TRUE(
        combo.set_backcolor_empty(XValue(double(ColourNumber::fromRgb(255, 255, 0).value))));
    // The text is still blank, so the new empty colour shows at once.
    EXPECT_EQ(combo.backColour(), ColourNumber::fromRgb(255, 255, 0));
}

TEST_F(AccountCombo, SetValueTakesTextAndAListOnlyComboOnlyItsAccounts) {
    SrchSelectState combo(*db, "txtRsch");
    ASSERT_TRUE(combo.Init(5, placed));
    EXPECT_FALSE(combo.set_value(XValue(40204810)));
    EXPECT_TRUE(combo.get_value().isEmpty());
    EXPECT_TRUE(combo.set_value(XValue("40601810000000000002")));
    EXPECT_EQ(combo.get_value(), "40601810000000000002");
    combo.listOnly = true;
    // Trailing blanks are removed before the account is compared with the list.
    EXPECT_TRUE(combo.set_value(XValue("03234643000000000100  ")));
    EXPECT_EQ(combo.get_value(), "03234643000000000100");
    // True here does not mean that the account was taken: the list lacks it, so the text stays.
    // False is the answer to a value that is not text.
    EXPECT_TRUE(combo.set_value(XValue("40601810000000000002")));  // another organisation's
    EXPECT_EQ(combo.get_value(), "03234643000000000100");
}

}  // namespace
