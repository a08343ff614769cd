/*
 * Drives the journal grid window as a user would, with mouse and key events, and checks what the
 * grid then shows, what its state holds and what it asks of its host form. The grid passes menu
 * and key actions to the host; the recording host notes the call and, for search and filter, hands
 * it back to the base class, which works on the grid. Windows that would wait for a person are
 * replaced by callbacks that answer at once. State that shapes the first display, such as colour
 * rules and locked columns, is set before the table is loaded and shown. The last test covers the
 * filter prompt by itself.
 */
#include "ui/grids/cls_grid_form_ui.h"

#include "ui/grids/cls_grid_form_find_ui.h"
#include "ui/grids/grids_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

using namespace vorn;
using namespace vorn::grids;

namespace {

// A host form that writes down what the grid calls on it.
class RecordingHost : public GridHost {
public:
    QStringList calls;
    bool dopFunctions = false;

    // Noting the call and then running the base version lets a test check both that the request
    // came through the host and that the grid really moved.
    void func_find() override {
        calls << "func_find";
        GridHost::func_find();
    }
    void func_filtr(bool fromMenu) override {
        calls << QString("func_filtr %1").arg(fromMenu);
        GridHost::func_filtr(fromMenu);
    }
    void call_documents() override { calls << "call_documents"; }
    bool hasDopFunctions() const override { return dopFunctions; }
    void show_select_window() override { calls << "show_select_window"; }
    // Marking is the host's work: the grid reports the key, and this override writes the flag into
    // the current row, where a colour rule on fl_sel can pick it up.
    void grid_string_selection() override {
        calls << "grid_string_selection";
        // The host marks the current row in the grid's cursor.
        grid()->state().setCurrentField("fl_sel", true);
    }
    void grid_all_string_selection() override { calls << "grid_all_string_selection"; }
    void do_grid_menu(const QString& value) override { calls << "do_grid_menu " + value; }
    // Read at each call of gridMenu(), so a test can switch the menu style between two clicks on
    // the same grid.
    bool referenceStyle = false;
    const std::vector<JournalMenuEntry>& gridMenu() const override {
        return referenceStyle ? menu_for_grid_spr() : menu_for_grid();
    }
    void add_edit_grid_line(bool isNew, bool fromMenu) override {
        calls << QString("add_edit_grid_line %1 %2").arg(isNew).arg(fromMenu);
    }
};

class JournalGridWindow : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // Built after the base SetUp and given its host before any table is loaded, so no event
        // can reach the grid while it has no host.
        view = std::make_unique<cls_grid_form>(*db, admParameters, names, ui);
        view->setHost(&host);
        view->resize(700, 300);
        // Takes the place of a menu that would wait for a choice. It lists the texts, with "-" for
        // a separator, then triggers the entry whose text equals pick. The match is exact, so the
        // leading spaces of the entries belong in pick; an empty pick just lists.
        view->openMenu = [this](QMenu& menu) {
            shownMenu.clear();
            for (QAction* a : menu.actions()) {
                shownMenu << (a->isSeparator() ? QString("-") : a->text());
            }
            if (pick.isEmpty()) {
                return;
            }
            for (QAction* a : menu.actions()) {
                if (a->text() == pick) {
                    a->trigger();
                }
            }
        };
    }

    // The table name, the write permission and the columns must be in place before load_table. The
    // wait for exposure matters too: column positions and cell rectangles, which the clicks are
    // aimed by, need a window that is laid out.
    void show(GridDescription d = journal()) {
        view->state().SaveTable = "host";
        view->state().SaveEnableRW = true;
        view->save_array(std::move(d));
        ASSERT_TRUE(view->load_table());
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Grid columns count from 1 and model sections from 0, so cellCentre(1, 3) is the cell at row
    // 1, section 2.
    QPoint cellCentre(int row, int gridColumn) {
        return view->visualRect(view->model()->index(row, gridColumn - 1)).center();
    }
    // The c_tab of the current row, or 0 when there is none. Tests compare this key rather than
    // the row number because sorting and filtering move records between rows.
    int currentKey() {
        const QModelIndex i = view->currentIndex();
        return i.isValid() ? int(view->gridModel().value(i.row(), "c_tab").integer()) : 0;
    }

    shell::ReferenceCache names{*db, vars};
    RecordingHost host;
    // Declared after names and host, so it is destroyed before them and the objects it was given
    // outlive it.
    std::unique_ptr<cls_grid_form> view;
    QStringList shownMenu;
    QString pick;
};

TEST_F(JournalGridWindow, ColumnsTakeTheirWidthsAndTheFlDefColumnIsNotSeen) {
    GridDescription d = journal();
    // Section 0 is the fl_def column, so described column d[2] is section 3, the one expected
    // hidden below. Hidden columns still count: the model reports 5.
    d[2].hidden = true;
    show(d);
    EXPECT_EQ(view->gridModel().columnCount(), 5);
    EXPECT_TRUE(view->isColumnHidden(0));
    // The described widths, widened only where a value or the heading would be cut.
    EXPECT_GE(view->columnWidth(1), 40);
    EXPECT_GT(view->columnWidth(1),
              view->fontMetrics().horizontalAdvance(view->model()->index(0, 1).data().toString()));
    EXPECT_EQ(view->columnWidth(2), 70);
    EXPECT_TRUE(view->isColumnHidden(3));
    EXPECT_EQ(view->rowHeight(0), cls_grid_form::kRowHeight);
    EXPECT_EQ(view->horizontalHeader()->height(), cls_grid_form::kRowHeight);
    // The heading starts at the row height but is set apart from it, so a taller heading leaves
    // the rows alone.
    view->setHeaderHeight(38);
    EXPECT_EQ(view->horizontalHeader()->height(), 38);
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Номер");
    EXPECT_EQ(currentKey(), 1);
    // The amount comes as display text: a space between thousands, a decimal comma and blanks in
    // front up to 12 characters.
    EXPECT_EQ(view->model()->data(view->model()->index(0, 4)).toString(), "    1 500,00");
}

TEST_F(JournalGridWindow, AHeaderClickSortsKeepsTheRecordAndShowsTheSortPictures) {
    // The pictures of the program folder.
    for (const char* p : {"add/down2.xpm", "add/ardn1.xpm"}) {
        // The copies must be in the program folder before show(), so that the pictures are there
        // when the headings are first drawn.
        QDir().mkpath(program.file("grafic/add"));
        ASSERT_TRUE(QFile::copy(QString(GOLDEN_DIR) + "/../../grafic/" + p,
                                program.file(QString("grafic/") + p)));
    }
    show();
    view->setCurrentIndex(view->model()->index(3, 3));  // document 4, the name
    QHeaderView* header = view->horizontalHeader();
    // sectionViewportPosition gives the section's left edge as currently scrolled; 5 pixels
    // further in lies inside the heading of section 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(view->state().OrderTable, "datdok,numdok");
    // The record stays current although sorting may give it another row. The column does not stay:
    // it moves from section 3 to the clicked section 2.
    EXPECT_EQ(currentKey(), 4);
    EXPECT_EQ(view->currentIndex().column(), 2);  // the sorted column's cell
    EXPECT_TRUE(view->hasFocus() || QApplication::focusWidget() == view.get());
    const auto picture = [this](int section) {
        return view->model()->headerData(section, Qt::Horizontal, Qt::DecorationRole);
    };
    // Both visible sections tested carry a picture, section 2 being the sorted one; section 0,
    // which has no header action, carries none.
    EXPECT_TRUE(picture(2).value<QIcon>().cacheKey() != 0 && !picture(2).value<QIcon>().isNull());
    EXPECT_FALSE(picture(1).value<QIcon>().isNull());
    EXPECT_FALSE(picture(0).isValid());
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal, GridModel::HeaderPictureRole),
              GridFormState::kPictureSorted);
    // Column 1 has no header action.
    emit header->sectionClicked(0);
    EXPECT_EQ(view->state().OrderTable, "datdok,numdok");
}

TEST_F(JournalGridWindow, TheRightButtonOpensTheHostsMenuOrTheStandardOne) {
    GridDescription d = journal();
    // d[1] is section 2, which is grid column 3, so the first click below meets this host menu and
    // the clicks on column 4 do not.
    d[1].hostMenu = "2";
    show(d);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(1, 3));
    EXPECT_EQ(host.calls, QStringList{"do_grid_menu 2"});
    EXPECT_TRUE(shownMenu.isEmpty());
    // The right button also makes the clicked cell current, so a menu action works on the row
    // under the pointer: row 1, key 2.
    EXPECT_EQ(view->activeColumn(), 3);
    EXPECT_EQ(currentKey(), 2);

    host.calls.clear();
    pick = "   Дополнительные функции";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(2, 4));
    ASSERT_EQ(shownMenu.size(), 13);
    EXPECT_EQ(shownMenu.first(), "   Расшифровка по документам");
    EXPECT_EQ(shownMenu.last(), "   Цветовая схема");
    EXPECT_TRUE(host.calls.isEmpty());  // a host without the list
    host.dopFunctions = true;
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(2, 4));
    EXPECT_EQ(host.calls, QStringList{"show_select_window"});

    // The reference-style hosts have their own entries for rows.
    host.calls.clear();
    // The same click now offers 14 entries instead of 13, starting with one for a new row.
    host.referenceStyle = true;
    pick = "   Изменить позицию";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(2, 4));
    EXPECT_EQ(shownMenu.size(), 14);
    EXPECT_EQ(shownMenu.first(), "   Новая позиция");
    // The two digits are isNew and fromMenu: an existing row is to be edited, and the request came
    // from the menu.
    EXPECT_EQ(host.calls, QStringList{"add_edit_grid_line 0 1"});
}

TEST_F(JournalGridWindow, TheMenusSearchAndFilterGoThroughTheHostToTheGrid) {
    show();
    // Calls step twice in place, with the same text and just the last flag changed; the key
    // checked after the menu click is where the second step left the grid.
    view->searchWindow = [](QPoint, const QString&,
                            const std::function<void(const QString&, bool, bool)>& step) {
        step("ив", false, false);
        step("ив", false, true);
    };
    // The field is that of the clicked column: grid column 4 is section 3, which shows im. A
    // filled optional counts as an answer given.
    view->filterWindow = [](QPoint, const QString&, const QString& field) {
        EXPECT_EQ(field, "im");
        return std::optional<FindAnswer>(FindAnswer{"ооо", false});
    };
    pick = "   Найти";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(0, 4));
    EXPECT_EQ(currentKey(), 4);
    pick = "   Фильтр (установить/снять)";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(0, 4));
    EXPECT_EQ(view->gridModel().rowCount(), 1);
    EXPECT_EQ(currentKey(), 2);
    EXPECT_EQ(host.calls, (QStringList{"func_find", "func_filtr 1"}));
    // The filter by value of the host's own menu entry, on another column.
    view->setCurrentIndex(view->model()->index(0, 1));
    pick = "   Фильтр по значению";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, cellCentre(0, 2));
    // The one remaining row is filtered by its own value, so it has to match and stay.
    EXPECT_EQ(view->gridModel().rowCount(), 1);
    EXPECT_TRUE(view->state().SaveFilter);
}

TEST_F(JournalGridWindow, TheMarkingKeysCallTheHostOnlyWhenSwitchedOn) {
    // Ties the row colour to fl_sel, so a mark written by the host becomes visible through the
    // model.
    view->state().SetAll_DynamicBackColor = ColourRule::choose(
        GridCondition::isTrue("fl_sel"), PaletteColour::color_sel, PaletteColour::back_color);
    show();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Space);
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(host.calls.isEmpty());
    // Switched on after the grid is shown and effective for the next key press, so the keys must
    // consult the state each time.
    view->state().enable_string_select = true;
    view->setCurrentIndex(view->model()->index(2, 3));
    QTest::keyClick(view.get(), Qt::Key_Space);
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(host.calls, (QStringList{"grid_string_selection", "grid_all_string_selection"}));
    const QBrush marked =
        view->model()->data(view->model()->index(2, 3), Qt::BackgroundRole).value<QBrush>();
    // The host set fl_sel in row 2, the current one, so the rule now yields color_sel there
    // instead of back_color.
    EXPECT_EQ(marked.color(), QColor(0, 175, 200));
}

TEST_F(JournalGridWindow, LockedColumnsStayInPlaceInTheLockColour) {
    view->state().color_on_lock = GridCondition::always();
    // Counted from 1 and including the unseen first column: 3 locks sections 0 to 2, of which 1
    // and 2 are seen.
    view->state().first_lock_column = 3;
    show();
    // The locked columns are drawn by a second table view, which hides the sections it does not
    // hold, here section 3.
    QTableView* locked = view->lockedView();
    EXPECT_TRUE(locked->isVisible());
    EXPECT_TRUE(locked->isColumnHidden(0));
    EXPECT_FALSE(locked->isColumnHidden(1));
    EXPECT_FALSE(locked->isColumnHidden(2));
    EXPECT_TRUE(locked->isColumnHidden(3));
    // As wide as the two columns it holds, each at least its described width.
    EXPECT_GE(view->columnWidth(1), 40);
    EXPECT_GE(view->columnWidth(2), 70);
    EXPECT_EQ(locked->width(), view->columnWidth(1) + view->columnWidth(2));
    EXPECT_EQ(locked->model()
                  ->data(locked->model()->index(5, 2), Qt::BackgroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(210, 225, 220));
    // Scrolling sideways leaves them where they are.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    EXPECT_EQ(locked->geometry().left(), view->frameWidth());
    // The menu entry on them again unlocks everything.
    view->setCurrentIndex(view->model()->index(0, 2));
    view->set_lockcolumns();
    EXPECT_EQ(view->state().lockCount(), 0);
    EXPECT_FALSE(locked->isVisible());
}

TEST_F(JournalGridWindow, TheColourWindowOpensByTheColumnAndItsOkRepaints) {
    view->state().SetAll_DynamicBackColor = ColourRule::choose(
        GridCondition::isTrue("itog"), PaletteColour::color_gr1, PaletteColour::back_color);
    show();
    // Stays empty unless the replaced window is really called, which the ASSERT below relies on
    // before reading it.
    std::optional<int> openedLeft;
    view->colourWindow = [this, &openedLeft](std::optional<int> left, std::optional<int>) {
        openedLeft = left;
        // The colour is stored as a number whose low byte is red, so 255 must come out as
        // QColor(255, 0, 0).
        admParameters.UpdateParameter("grd_color_gr1", "255");
        return true;
    };
    view->setCurrentIndex(view->model()->index(0, 3));
    // With the first argument empty, the left edge is worked out from the current column: the
    // frame width plus the viewport position of section 3.
    view->grid_color_settings({}, 10);
    ASSERT_TRUE(openedLeft);
    EXPECT_EQ(*openedLeft, view->frameWidth() + view->columnViewportPosition(3));
    EXPECT_EQ(
        view->model()->data(view->model()->index(5, 3), Qt::BackgroundRole).value<QBrush>().color(),
        QColor(255, 0, 0));
}

// The filter window takes with Enter what is typed within the column's mask: the beginning of
// an account or a code, and an emptied box, which asks for no filter.
TEST(GridFilterWindow, EnterTakesATextTypedShortOfTheColumnsMask) {
    const struct {
        const char* mask;
        const char* typed;
        const char* taken;
    } cases[] = {
        {"999 XX XXX", "401", "401"},
        {"999 XX XXX", "40110172", "401 10 172"},
        {"999 XX XXX", "", ""},
        {"99", "3", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        GridFindPrompt prompt(true, QString::fromLatin1(c.mask));
        prompt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
        // Found by its object name, so renaming the box in the prompt breaks this test.
        auto* box = prompt.findChild<QLineEdit*>("txtValue");
        ASSERT_TRUE(box);
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // A QLineEdit holds back returnPressed while required mask characters are missing, so this
        // key is where an unfinished "401" could get stuck. For "40110172" the mask supplies the
        // gaps and gives "401 10 172".
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(prompt.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.answer().text, QString::fromLatin1(c.taken));
    }
}

}  // namespace
