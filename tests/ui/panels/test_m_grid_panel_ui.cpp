/*
 * Drives the grid panel as a real widget over a three-row table and checks what a user sees:
 * button layout, mouse and keyboard handling, the error label and the side filter. The fixture
 * hands the panel its query, column titles and edit callback through state(), and a test changes
 * these before Init builds the grid. Geometry, focus and mouse checks come after show() and the
 * wait for exposure, because layout and visibility are settled by then. A last test builds a panel
 * from a session without showing it.
 */
#include "ui/panels/m_grid_panel_ui.h"

#include "shell/shell_fixture.h"
#include "shell/shelltest.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <vector>

using namespace vorn;
using namespace vorn::panels;

namespace {

class GridPanelWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE lines (c_tab INTEGER PRIMARY KEY, kod TEXT, im TEXT, summa REAL);
            INSERT INTO lines VALUES (1, 'A1', 'Альфа', 1250.5), (2, 'B2', 'Бета', 0),
                                     (3, 'C3', 'Гамма', 7);
        )"));
        panel = new m_grid_panel(*db, vars, f, ui);
        // The query text starts at the column list, without SELECT. Its last column, aliased ID,
        // supplies the row key that the edit callback reads through row.key().
        panel->state().m_cTableSelect = [] {
            return BoundSql{"kod, im, summa, c_tab AS ID FROM lines ORDER BY kod", {}};
        };
        // Three titles for four query columns: the ID column has none.
        panel->state().m_cColumnName = "Код,Наименование,Сумма";
        panel->state().m_cTableEdit = [](const PanelRow&, bool) { return std::optional<int>(); };
        panel->resize(520, 260);
    }
    // The panel was built on f, vars and the database, so it is deleted here, before the fixture's
    // members are destroyed.
    void TearDown() override { delete panel; }

    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    m_grid_panel* panel = nullptr;
};

TEST_F(GridPanelWindow, ShowsOnlyTheEnabledButtonsSideBySideOverTheGrid) {
    panel->Init();
    // Of the four buttons checked below, this string leaves Edit and Copy visible and hides Add
    // and Delete.
    panel->m_button_visible("init копировать");
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_FALSE(panel->m_BAdd->isVisible());
    EXPECT_TRUE(panel->m_BEdit->isVisible());
    EXPECT_TRUE(panel->m_Copy->isVisible());
    EXPECT_FALSE(panel->m_BDel->isVisible());
    // One pixel of difference is allowed, since a width shared between two buttons may not divide
    // evenly.
    EXPECT_LE(std::abs(panel->m_BEdit->width() - panel->m_Copy->width()), 1);
    EXPECT_LT(panel->m_BEdit->x(), panel->m_Copy->x());
    EXPECT_GE(panel->m_Grild->y(), panel->m_BEdit->geometry().bottom());
    EXPECT_EQ(panel->m_Grild->model()->rowCount(), 3);
    EXPECT_EQ(panel->m_Grild->currentIndex().row(), 0);
    EXPECT_FALSE(panel->m_Label_Error->isVisible());
}

TEST_F(GridPanelWindow, ADoubleClickOpensTheRowUnderTheMouseAndNothingBelowTheRows) {
    std::vector<std::int64_t> opened;
    panel->state().m_cTableEdit = [&opened](const PanelRow& row, bool) {
        opened.push_back(row.key());
        return std::optional<int>();
    };
    panel->Init();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QTableView* grid = panel->m_Grild;
    // Row index 1 in kod order is 'B2', whose key is 2.
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    // The first press of a double click makes its row current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(opened, std::vector<std::int64_t>({2}));

    const QRect last = grid->visualRect(grid->model()->index(2, 1));
    // A point 20 pixels under the last row, still in the viewport. The two assertions that follow
    // prove this, so a change of row height or panel size fails there and does not silently weaken
    // the test.
    const QPoint below(last.center().x(), last.bottom() + 20);
    ASSERT_LT(below.y(), grid->viewport()->height());
    ASSERT_FALSE(grid->indexAt(below).isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, below);
    // A row is still current at this point, so opening the current row instead of the one under
    // the mouse would add a second entry.
    EXPECT_EQ(opened, std::vector<std::int64_t>({2}));
}

TEST_F(GridPanelWindow, TypingInTheGridFiltersAndMovesToTheFindBox) {
    panel->Init();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    panel->m_Grild->setFocus();
    // The keys go to the grid, yet the text lands in the find box. Lower-case "b2" finds 'B2', so
    // the match ignores case.
    QTest::keyClicks(panel->m_Grild, "b2");
    EXPECT_EQ(panel->m_Find->text(), "b2");
    EXPECT_TRUE(panel->m_Find->hasFocus());
    EXPECT_EQ(panel->m_Grild->model()->rowCount(), 1);
    // Clicking the label drops the filter and brings back the three rows. The current row stays on
    // 'B2', now at index 1, and does not jump to the top.
    QTest::mouseClick(panel->m_LabelFind, Qt::LeftButton);
    EXPECT_EQ(panel->m_LabelFind->text(), "Поиск:");
    EXPECT_EQ(panel->m_Grild->model()->rowCount(), 3);
    EXPECT_EQ(panel->m_Grild->currentIndex().row(), 1);
}

TEST_F(GridPanelWindow, AnEmptyQueryShowsTheErrorInTheGridsPlace) {
    // An empty callback stands for a panel without a query. Init then disables the whole panel,
    // and the error label takes exactly the grid's rectangle.
    panel->state().m_cTableSelect = {};
    panel->Init();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(panel->m_Label_Error->isVisible());
    EXPECT_FALSE(panel->m_Grild->isVisible());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(panel->m_Label_Error->geometry(), panel->m_Grild->geometry());
}

TEST_F(GridPanelWindow, TheFilterToggleShowsTheSideContainerLeftOfTheWorkingArea) {
    panel->Init();
    panel->m_button_visible("init 7");
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // The string above provides the toggle button, but its container stays hidden until the first
    // click.
    EXPECT_FALSE(panel->m_Filter_Buttons->isVisible());
    QTest::mouseClick(panel->m_Filter_Button, Qt::LeftButton);
    EXPECT_TRUE(panel->m_Filter_Buttons->isVisible());
    // The caption is written vertically, one letter to a line, with an arrow at each end.
    EXPECT_EQ(panel->m_Filter_Button->text(), "<\nФ\nи\nл\nь\nт\nр\n<");
    EXPECT_GE(panel->m_Grild->x(), panel->m_Filter_Buttons->geometry().right());
}

}  // namespace

namespace {

class GridPanelOfASession : public test::ShellDatabase {};

TEST_F(GridPanelOfASession, AFormPlacesItWithTheSessionAlone) {
    m_grid_panel panel(*session);
    panel.state().m_cTableSelect = [] {
        return BoundSql{"kod, imdok, rowid AS ID FROM viddokb ORDER BY kod", {}};
    };
    panel.state().m_cColumnName = "Код,Вид документа";
    ASSERT_TRUE(panel.Init());
    // Just the prefix is compared, because the rest of the cursor name varies.
    EXPECT_TRUE(panel.state().m_cNameCursor.startsWith("Cur_CurInfoPrib_"));
    EXPECT_EQ(session->pub.Global_Count_Cursor_Name, 2);  // the session's running number
    // Two titles but three columns: the model counts the ID column too.
    EXPECT_EQ(panel.state().model().columnCount(), 3);
}

}  // namespace
