/*
 * Checks the row of buttons that stands for a grid panel's actions, over a GridPanelState that has
 * rows but no grid widget. The state comes first: Init builds the rows and settles which buttons
 * are on, the bar then takes its buttons from it, and clicks and later word changes pass between
 * the two.
 */
#include "ui/panels/m_control_edit_grid_ui.h"

#include "shell/shell_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

#include <QPushButton>
#include <QTest>

using namespace vorn;
using namespace vorn::panels;

namespace {

class ButtonBar : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE lines (c_tab INTEGER PRIMARY KEY, kod TEXT);
            INSERT INTO lines VALUES (1, 'A1'), (2, 'B2');
        )"));
        actions.m_cTableSelect = [] { return BoundSql{"kod, c_tab AS ID FROM lines", {}}; };
        actions.m_cTableAdd = [this](const PanelRow&) -> std::optional<int> {
            ++adds;
            return -1;
        };
        actions.m_cTableEdit = [this](const PanelRow& row, bool) -> std::optional<int> {
            edited.push_back(row.key());
            return std::nullopt;
        };
    }

    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    GridPanelState actions{*db, vars, f, ui};
    int adds = 0;
    std::vector<std::int64_t> edited;
};

TEST_F(ButtonBar, ShowsTheEnabledButtonsAndRunsTheirActionsHookFirst) {
    actions.Init(2);
    m_control_edit_grid bar(actions);
    bar.resize(400, 50);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_TRUE(bar.m_BAdd->isVisible());
    EXPECT_TRUE(bar.m_BEdit->isVisible());
    EXPECT_FALSE(bar.m_BDel->isVisible());
    EXPECT_EQ(bar.m_BAdd->width() + bar.m_BEdit->width(), bar.width());
    bar.m_BEdit->click();
    // Init(2) made the row with ID 2 current, so the edit hook is handed key 2.
    EXPECT_EQ(edited, std::vector<std::int64_t>{2});
    actions.m_buton_add = [] { return true; };
    bar.m_BAdd->click();
    EXPECT_EQ(adds, 0);
    // No delete hook is set, so Delete starts hidden; its word shows it at once on the open bar.
    actions.m_button_visible("init");
    actions.m_button_visible("удалить");
    EXPECT_TRUE(bar.m_BDel->isVisible());
}

}  // namespace
