/*
 * Tests the account combo as a widget, with typed keys, pasted text and the palette that results.
 * Init fills the list from the table, and each later change of the text may recolour the box. A
 * subclass replaces the hook that runs on a change, to show how a host can keep its own colours.
 */
#include "ui/grids/m_srch_select_ui.h"

#include "ui/grids/grids_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace vorn;
using namespace vorn::grids;
using shell::XValue;

namespace {

class AccountComboBox : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        for (auto [org, rsch] : {std::pair{5, "40204810000000000001"},
                                 {5, "03234643000000000100"},
                                 {7, "40601810000000000002"}}) {
            ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", org}, {"rsch", rsch}}));
        }
    }
    // The background of the edit field, which is the colour the combo changes.
    static QColor base(const QComboBox& c) { return c.palette().color(QPalette::Base); }
};

// A host that keeps the colour to itself.
class OwnColours : public m_srch_select {
public:
    using m_srch_select::m_srch_select;
    int changes = 0;
    bool recolour = true;

protected:
    // The result decides whether the combo colours itself after a change; false leaves the palette
    // as the host set it.
    bool interactivechange_user() override {
        ++changes;
        return recolour;
    }
};

TEST_F(AccountComboBox, ListsTheAccountsAndTurnsWhiteOnceItShowsOne) {
    m_srch_select combo(*db, "txtRsch");
    // Read before Init, because the colour the combo has when placed becomes its colour for an
    // empty text.
    const QColor placed = combo.palette().color(QPalette::Base);
    ASSERT_TRUE(combo.Init(5));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "03234643000000000100");
    EXPECT_TRUE(combo.currentText().isEmpty());
    EXPECT_EQ(base(combo), placed);
    QTest::keyClicks(combo.lineEdit(), "4060");
    EXPECT_EQ(combo.get_value(), "4060");
    EXPECT_EQ(base(combo), QColor(Qt::white));
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), " ");
    // The box was white from the typed digits; a lone blank counts as empty and brings the placed
    // colour back.
    EXPECT_EQ(base(combo), placed);
    EXPECT_TRUE(
        combo.set_backcolor_empty(XValue(double(ColourNumber::fromRgb(255, 255, 0).value))));
    EXPECT_EQ(base(combo), QColor(255, 255, 0));
    EXPECT_FALSE(combo.set_backcolor_empty(XValue("yellow")));
    EXPECT_EQ(base(combo), QColor(255, 255, 0));
    EXPECT_TRUE(combo.set_value(XValue("40204810000000000001")));
    EXPECT_EQ(combo.currentText(), "40204810000000000001");
    EXPECT_EQ(base(combo), QColor(Qt::white));
    EXPECT_FALSE(combo.set_value(XValue(1)));
}

TEST_F(AccountComboBox, AListOnlyComboKeepsItsTextForAnAccountNotInItsList) {
    m_srch_select combo(*db, "txtRsch", true);
    ASSERT_TRUE(combo.Init(5));
    EXPECT_TRUE(combo.set_value(XValue("03234643000000000100")));
    // Reported as success although the account is not in the list; the text shows that it was not
    // taken.
    EXPECT_TRUE(combo.set_value(XValue("40601810000000000002")));
    EXPECT_EQ(combo.currentText(), "03234643000000000100");
    EXPECT_EQ(combo.get_value(), "03234643000000000100");
}

TEST_F(AccountComboBox, AHookThatKeepsTheColourKeepsTheHostsColouring) {
    OwnColours combo(*db, "txtRsch");
    ASSERT_TRUE(combo.Init(5));
    // Init itself runs the hook once, so the change below is the second.
    EXPECT_EQ(combo.changes, 1);
    combo.recolour = false;
    QPalette p = combo.palette();
    p.setColor(QPalette::Base, Qt::green);
    combo.setPalette(p);
    EXPECT_TRUE(combo.set_value(XValue("40204810000000000001")));
    EXPECT_EQ(combo.changes, 2);
    EXPECT_EQ(base(combo), QColor(Qt::green));
}

// An account pasted as a document prints it, with its groups apart, is longer than the box:
// it is refused whole rather than cut to its first twenty characters, another account.
TEST_F(AccountComboBox, AnAccountPastedLongerThanTheBoxIsRefusedWhole) {
    m_srch_select combo(*db, "txtRsch");
    ASSERT_TRUE(combo.Init(5));
    combo.show();
    combo.lineEdit()->setFocus();
    // Twenty digits and four blanks make 24 characters, more than the twenty the box holds.
    QGuiApplication::clipboard()->setText("40204 810 0 0000 0000001");
    QTest::keySequence(combo.lineEdit(), QKeySequence::Paste);
    EXPECT_EQ(combo.get_value(), "");
    // The same account without blanks goes in by the same keys, so the refusal above was due to
    // the length and not to pasting as such.
    QGuiApplication::clipboard()->setText("40204810000000000001");
    QTest::keySequence(combo.lineEdit(), QKeySequence::Paste);
    EXPECT_EQ(combo.get_value(), "40204810000000000001");
}

}  // namespace
