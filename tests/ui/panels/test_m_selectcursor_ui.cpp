/*
 * Puts the combo and its clear and edit buttons on one form and clicks them as a user would. The
 * buttons hold no pointer to the combo from the fixture; they find it by object name among the
 * widgets of the same parent.
 */
#include "ui/panels/m_selectcursor_ui.h"

#include "shell/services/org_keys.h"
#include "shell/shell_fixture.h"

#include <QTest>

using namespace vorn;
using namespace vorn::panels;

namespace {

class SelectComboWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE schedules (c_tab INTEGER PRIMARY KEY, kod TEXT, im TEXT);
            INSERT INTO schedules VALUES (5, '5/2', 'пятидневка'), (6, '6/1', 'шестидневка');
        )"));
        // The form owns the three widgets as their parent. It is declared after oorg, so it is
        // destroyed first and takes the combo with it while oorg still exists.
        combo = new m_selectcursor(*db, oorg, &form);
        // This name is the link the buttons look up; it must equal their m_SelectCursorName.
        combo->setObjectName("cmbSchedule");
        combo->state().m_cSelect = [] {
            return BoundSql{"kod AS Kod, im, c_tab AS ID FROM schedules ORDER BY c_tab", {}};
        };
        clear = new m_selectclear(&form);
        edit = new m_selectedit(vars, &form);
    }

    shell::OrgKeys oorg{*db};
    QWidget form;
    m_selectcursor* combo = nullptr;
    m_selectclear* clear = nullptr;
    m_selectedit* edit = nullptr;
};

TEST_F(SelectComboWindow, TheButtonsActOnTheComboTheyNameAmongTheirSiblings) {
    ASSERT_TRUE(combo->Init(6));
    EXPECT_EQ(combo->currentText(), "6/1");
    // With no combo name set yet, both buttons refuse to initialise.
    EXPECT_FALSE(clear->Init());
    EXPECT_FALSE(edit->Init());
    clear->m_SelectCursorName = edit->m_SelectCursorName = "cmbSchedule";
    edit->m_DoForm = [](const QString&) -> std::optional<int> { return 5; };
    EXPECT_TRUE(clear->Init());
    EXPECT_TRUE(edit->Init());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    clear->click();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->m_getcurid(), -1);
    // The edit starts from a cleared combo, so '5/2' can come only from the form's answer.
    edit->click();
    EXPECT_EQ(combo->currentText(), "5/2");
    EXPECT_EQ(combo->m_getcurid(), 5);
}

TEST_F(SelectComboWindow, AComboWithoutAQueryIsNotMade) {
    combo->state().m_cSelect = {};
    // Without a query Init reports failure and leaves the combo disabled, even though id 5 is in
    // the table.
    EXPECT_FALSE(combo->Init(5));
    EXPECT_FALSE(combo->isEnabled());
}

}  // namespace
