// The dictionary's window: the right list follows the left list's current row, with the
// columns of the kind.

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "reference/form_analitika_new_ui.h"
#include "reference/list_view_ui.h"
#include "screenshot_ui.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/grids/cls_grid_form_menu.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

using namespace vorn;
using namespace vorn::reference;
using test::shoot;

namespace {

// Seeds one small dictionary for organisation 5: two groups, four persons who all belong to the
// second group, and one storage place with one person. The row counts (2, 0, 4 and 1) and the row
// indices used by the tests come from this data, so a row added here shifts them.
class DictionaryWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // The groups and the place inserted below carry the same 5 in c_org, so the number here
        // and theirs have to change together.
        session->pub.m_kodorg = 5;
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "01"}, {"im", "Прочие"}}));
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "04"}, {"im", "Подотчетники"}}));
        // The insert does not hand back its key, so the highest c_tab is taken as the key of the
        // row just written. That is "Подотчетники", the later of the two; "Прочие" stays without
        // persons. Inserting the groups in the other order would move the four persons to
        // "Прочие".
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        // The names are not in alphabetical order and one job differs from the rest. A sort by
        // name therefore moves rows (Антонов goes from index 2 to 0), and a filter on "Бухгалтер"
        // leaves three of the four.
        const char* items[][3] = {{"0001", "Петров", "Бухгалтер"},
                                  {"0002", "Сидоров", "Бухгалтер"},
                                  {"0003", "Антонов", "Кассир"},
                                  {"0004", "Бобров", "Бухгалтер"}};
        for (const auto& item : items) {
            ASSERT_TRUE(db->insert(
                u"analb",
                {{"c_an", kind}, {"kodan", item[0]}, {"im", item[1]}, {"dolgnost", item[2]}}));
        }
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}}));
        const auto place = db->scalar(u"SELECT max(c_tab) FROM mestxr")->integer();
        ASSERT_TRUE(db->insert(
            u"mol",
            {{"c_xr", place}, {"kodmol", "001"}, {"im", "Кладовщик"}, {"dolgnost", "Заведующий"}}));
    }
};

// Collects headings in the order of the model's columns and leaves out the hidden ones, so a
// comparison with it checks which columns are shown as well as their captions.
QStringList headings(QTableView* list) {
    QStringList out;
    for (int i = 0; i < list->model()->columnCount(); ++i) {
        if (!list->isColumnHidden(i)) {
            out << list->model()->headerData(i, Qt::Horizontal).toString();
        }
    }
    return out;
}

TEST_F(DictionaryWindow, TheRightListFollowsTheKind) {
    form_analitika_new form(*session, 1);
    AnalitikaDialog window(form, *session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Группы аналитики");
    EXPECT_EQ(window.leftList()->model()->rowCount(), 2);
    // The window opens on the first group, "Прочие", which has no persons. The right list is empty
    // but already has its columns, without "Должность".
    EXPECT_EQ(window.rightList()->model()->rowCount(), 0);
    EXPECT_EQ(headings(window.rightList()), (QStringList{"Код", "Наименование", "Банк. реквизит"}));

    // Moving the current row to index 1, "Подотчетники", is what makes the right list load again:
    // its four persons appear and "Должность" joins the columns.
    window.leftList()->setCurrentIndex(window.leftList()->model()->index(1, 2));
    EXPECT_EQ(window.rightList()->model()->rowCount(), 4);
    EXPECT_EQ(headings(window.rightList()),
              (QStringList{"Код", "Наименование", "Должность", "Банк. реквизит"}));
    shoot(window, "analitika_mode1.png");
}

// A name longer than its column is shown cut with an ellipsis; the blanks of an item without
// bank requisites show nothing, not an ellipsis.
TEST_F(DictionaryWindow, ALongNameShowsAnEllipsisAndBlanksShowNothing) {
    const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
    // The text is 41 characters with its closing blank, so six copies make 246, far more than a
    // cell 60 pixels wide can show.
    const QString name =
        QString(QStringLiteral("Общество с ограниченной ответственностью ")).repeated(6);
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "0005"}, {"im", name}}));
    form_analitika_new form(*session, 1);
    AnalitikaDialog window(form, *session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.leftList()->setCurrentIndex(window.leftList()->model()->index(1, 2));
    auto* list = window.rightList();
    auto* model = list->model();
    int nameColumn = -1;
    int bankColumn = -1;
    // The columns are looked up by heading, so the test does not depend on their positions in the
    // model. An index changes only on a match; one that is still -1 after the loop stops the test
    // at the asserts below.
    for (int i = 0; i < model->columnCount(); ++i) {
        const QString heading = model->headerData(i, Qt::Horizontal).toString();
        nameColumn = heading == u"Наименование" ? i : nameColumn;
        bankColumn = heading == u"Банк. реквизит" ? i : bankColumn;
    }
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(bankColumn, 0);
    // Paints one cell through the list's own delegate into a white image, so the test can look at
    // the pixels really drawn. The cell is 60 by 20 pixels whatever width the column has on the
    // screen.
    const auto shown = [&](int row, int column) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        // This has to follow initFrom, which sets the rectangle to that of the whole list. The
        // elide mode is copied by hand because initFrom does not carry it over.
        option.rect = QRect(0, 0, 60, 20);
        option.textElideMode = list->textElideMode();
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list->itemDelegate()->paint(&painter, option, model->index(row, column));
        painter.end();
        return image;
    };
    int row = 0;
    // Both sides are trimmed because the repeated name ends in a blank. If the name is not found,
    // the loop stops at rowCount and the assert after it fails, so no cell outside the model is
    // painted.
    while (row < model->rowCount() &&
           model->index(row, nameColumn).data().toString().trimmed() != name.trimmed()) {
        ++row;
    }
    ASSERT_LT(row, model->rowCount());
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    // A cell with nothing drawn in it is of its background's one colour.
    const auto plain = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != image.pixel(0, 0)) {
                    return false;
                }
            }
        }
        return true;
    };
    // The inserted item was given no bank requisites, so its cell must stay one colour. The name
    // cell of the same row is the counter-check: it shows that the painting does leave marks when
    // there is text.
    EXPECT_TRUE(plain(shown(row, bankColumn))) << "an ellipsis drawn in a column of blanks";
    EXPECT_FALSE(plain(shown(row, nameColumn)));
}

// Mode 2 lists storage places on the left. The only place is current as soon as the window opens,
// so its one person is listed without any selection being made, and there is no bank column.
TEST_F(DictionaryWindow, PlacesAndTheirPersons) {
    form_analitika_new form(*session, 2);
    AnalitikaDialog window(form, *session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Места хранения (Склады)");
    EXPECT_EQ(window.rightList()->model()->rowCount(), 1);
    EXPECT_EQ(headings(window.rightList()), (QStringList{"Код", "Наименование", "Должность"}));
    shoot(window, "analitika_mode2.png");
}

// The shown column of the right grid that holds a field (the grid counts from 1).
int gridColumnOf(grids::cls_grid_form* grid, const QString& field) {
    for (int c = 1; c <= grid->state().columnCount(); ++c) {
        // A column may have no description, hence the null check. Hidden columns are passed over
        // even when their field matches.
        const grids::GridColumn* d = grid->state().described(c);
        if (d && !d->hidden && d->field == field) {
            return c;
        }
    }
    // Zero can stand for "not found" because the grid's columns start at 1.
    return 0;
}

// Reads the names from the grid's model row by row, so the result reflects the current sort and
// filter. Rows count from 0 here, unlike the columns.
QStringList shownNames(grids::cls_grid_form* grid) {
    QStringList out;
    const auto& model = grid->state().model();
    for (int r = 0; r < model.rowCount(); ++r) {
        out << model.value(r, "im").text().trimmed();
    }
    return out;
}

// Opens the window on "Подотчетники" with its four persons in the right grid, the common starting
// point of the tests below. They act on the grid through its state and on the window through its
// buttons and menu methods.
class AccountablePersons : public DictionaryWindow {
protected:
    void SetUp() override {
        DictionaryWindow::SetUp();
        // A message that no test has announced counts as a failure. The last database error is
        // added to the text, since a failed statement may be what brought the message up.
        answers.onUnexpected = [this](const QString& what) {
            ADD_FAILURE() << what.toStdString() << " / " << db->lastError().statement.toStdString()
                          << " / " << db->lastError().message.toStdString();
        };
        form = std::make_unique<form_analitika_new>(*session, 1);
        window = std::make_unique<AnalitikaDialog>(*form, *session);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->leftList()->setCurrentIndex(window->leftList()->model()->index(1, 2));
        grid = window->rightList();
        ASSERT_EQ(grid->state().model().rowCount(), 4);
    }
    // Sorted by name, then only the accountants.
    void sortAndFilter() {
        auto& state = grid->state();
        // The sort has to come before the filter, because set_order shows the whole list again and
        // would undo a filter set earlier.
        ASSERT_TRUE(state.set_order(gridColumnOf(grid, "im")));
        state.setCurrentRow(0);  // Антонов, the cashier
        state.setCurrentRow(1);  // Бобров
        // The filter takes its value from the current row. After the sort row 1 is Бобров, so
        // "Бухгалтер" is the value kept and Антонов, the cashier, drops out; from row 0 only
        // Антонов would remain.
        ASSERT_TRUE(state.func_filtr_on_value(gridColumnOf(grid, "dolgnost")));
        ASSERT_EQ(shownNames(grid), QStringList({"Бобров", "Петров", "Сидоров"}));
    }

    test::ScriptedAnswers answers;
    // Members are destroyed in reverse order, so the window goes before the form it was built on.
    // Keep the form declared first.
    std::unique_ptr<form_analitika_new> form;
    std::unique_ptr<AnalitikaDialog> window;
    grids::cls_grid_form* grid = nullptr;
};

TEST_F(AccountablePersons, ThePrintHasTheRowsTheGridShowsInItsOrder) {
    // QFile::copy does not create directories, so the folder has to exist before the template is
    // copied into the program's directory.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                            prog.file("templates/spr_template_00.xlsx")));
    sortAndFilter();
    // Empties the list of shown documents, so that the last entry read below can only be the
    // workbook of this print.
    desktop::clearShown();
    window->cmdPrint()->click();
    ASSERT_FALSE(desktop::shown().isEmpty()) << "the workbook is saved and shown";
    EXPECT_FALSE(db->cursorExists("tmpTable"));
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown().back(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const auto sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 2), "Группы аналитики");
    // Each caption over its column, a hidden row's "kod" over the code again.
    const QStringList expected = {"Код|Наименование|kod|Должность|Банк. реквизит",
                                  "0004|Бобров|0004|Бухгалтер|", "0001|Петров|0001|Бухгалтер|",
                                  "0002|Сидоров|0002|Бухгалтер|", "||||"};
    // Captions are in row 4 and data starts in row 5, both in columns 3 to 7. Three accountants
    // fill rows 5 to 7; the last expected entry, five empty cells, checks that row 8 holds no
    // fourth person, so the filtered-out cashier was not printed.
    for (int i = 0; i < expected.size(); ++i) {
        QStringList cells;
        for (int col = 3; col <= 7; ++col) {
            cells << sheet.text(4 + i, col).trimmed();
        }
        EXPECT_EQ(cells.join("|"), expected[i]) << "row " << 4 + i;
    }
}

TEST_F(AccountablePersons, APrintAfterASortHasEveryRowTheSortShowsAgain) {
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                            prog.file("templates/spr_template_00.xlsx")));
    // The accountants alone, then a sort by name, which shows the whole list again.
    auto& state = grid->state();
    state.setCurrentRow(0);  // Петров, an accountant
    // Here the list is still unsorted and row 0 is Петров, so the filter keeps the three
    // accountants. The sort that follows brings Антонов back, and the print must have four rows,
    // not the three of the earlier filter.
    ASSERT_TRUE(state.func_filtr_on_value(gridColumnOf(grid, "dolgnost")));
    ASSERT_EQ(state.model().rowCount(), 3);
    ASSERT_TRUE(state.set_order(gridColumnOf(grid, "im")));
    ASSERT_EQ(shownNames(grid), QStringList({"Антонов", "Бобров", "Петров", "Сидоров"}));
    desktop::clearShown();
    window->cmdPrint()->click();
    ASSERT_FALSE(desktop::shown().isEmpty()) << "the workbook is saved and shown";
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown().back(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const auto sheet = wb->sheet(1);
    QStringList printed;
    // Column 4 holds the names and row 5 is the first under the captions. The loop ends at the
    // first empty name; a sheet without rows gives an empty list, which then differs from the four
    // names in the grid.
    for (int row = 5; !sheet.text(row, 4).trimmed().isEmpty(); ++row) {
        printed << sheet.text(row, 4).trimmed();
    }
    EXPECT_EQ(printed.join(", ").toStdString(), shownNames(grid).join(", ").toStdString());
}

TEST_F(AccountablePersons, OptViewAppliesTheFilterAgainAndIsReleasedWithIt) {
    EXPECT_EQ(window->optView()->toolTip(), " показывать только итоговые строки ");
    sortAndFilter();
    // Pressing the button must leave the filter in force: three rows remain, while four would mean
    // that it was lost on the way.
    window->optView()->click();
    EXPECT_TRUE(window->optView()->isChecked());
    EXPECT_EQ(grid->state().model().rowCount(), 3);
    // The menu's filter bar switches the filter off: the whole list, optView released.
    ASSERT_TRUE(grid->state().SaveFilter);
    window->func_filtr(true);
    EXPECT_FALSE(window->optView()->isChecked());
    EXPECT_EQ(grid->state().model().rowCount(), 4);
}

TEST_F(AccountablePersons, TheMenuDeletesTheCurrentRowAndStandsOnTheNextAsShown) {
    // The addresses are compared, not the contents: the window has to use the very menu object
    // that menu_for_grid_spr returns.
    EXPECT_EQ(&window->gridMenu(), &grids::menu_for_grid_spr());
    auto& state = grid->state();
    ASSERT_TRUE(state.set_order(gridColumnOf(grid, "im")));
    state.setCurrentRow(1);  // Бобров; Петров follows him as shown
    // The answer has to be queued before the deletion, which asks its question while it runs.
    answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    window->delete_grid_line();
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb WHERE im = 'Бобров'")->integer(), 0);
    // The reload shows the list unsorted, on the row that followed.
    EXPECT_EQ(shownNames(grid), QStringList({"Петров", "Сидоров", "Антонов"}));
    // Sorted, the row after Бобров is Петров, and in the unsorted list he stands at index 0.
    // Keeping the old index 1 would land on Сидоров, so the position is found by the record and
    // not by its number.
    EXPECT_EQ(state.currentRow(), 0);
    // The copy bar has nothing to copy here.
    window->copy_grid_line();
    EXPECT_EQ(state.model().rowCount(), 3);
}

TEST_F(AccountablePersons, TheKeysOfTheMenuDoNothingAndEscCloses) {
    // The keys go to the grid, where the focus would be in use. None may add or delete a row, and
    // a question raised by one of them would fail the test through onUnexpected. Escape, sent to
    // the same grid, must still reach the window and close it.
    for (auto key : {QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::CTRL | Qt::Key_N),
                     QKeyCombination(Qt::CTRL | Qt::Key_Delete)}) {
        QTest::keyClick(grid, key.key(), key.keyboardModifiers());
    }
    EXPECT_EQ(grid->state().model().rowCount(), 4);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
