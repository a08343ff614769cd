// The journal window's own controls: the Excel list of the grid as it is shown, the kind
// label, the budget filter, the picture twins, Esc and the placement on the screen.
// With VORN_SHOT the window with its context menu is saved there (.menu.png), to be looked
// at; run it on a real display for the menu to be in the picture.

#include "documents/form_enterdoc_new_ui.h"
#include "journal_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/forms/form_changedate.h"
#include "ui/grids/cls_grid_form_menu_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace vorn::test {
namespace {

// Fixture with three documents of March 2024 in the order of their dates: number 1 of kind 10 on
// the 5th, number 9 of kind 21 on the 6th, number 5 of kind 21 on the 7th. The numbers run against
// the dates, so a sort by number can be told from the order by date. The tests count on these
// three rows; another document here would change their expected lists.
class JournalControls : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        for (const char* kind : {"10", "21"}) {
            ASSERT_TRUE(db->insert(u"viddokb", {{"kod", kind}, {"imdok", kind}}));
        }
        for (const char* vidb : {"1", "2"}) {
            ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", vidb}, {"im", vidb}, {"fl_year", 2024}}));
        }
        const auto a = doc(QDate(2024, 3, 5), "10", "1", QStringLiteral("Перемещение"));
        op(a, {"101 12 310", "101 13 310", 30});
        const auto b = doc(QDate(2024, 3, 6), "21", "9", QStringLiteral("Оплата \"Ромашке\""));
        // The trailing "2" is the budget kind, set on this operation alone: the budget filter
        // tests find number 9 under kind 2 and numbers 1 and 5 once that kind is excluded.
        op(b, {"401 20 226", "201 11 610", 100, "", "", "", "", "2"});
        const auto c = doc(QDate(2024, 3, 7), "21", "5", QStringLiteral("Оплата"));
        op(c, {"401 20 226", "201 11 610", 40});
    }

    // Builds the window anew at each call and hands it to the caller, already shown and exposed,
    // since the tests read visibility, focus and splitter sizes that need a real layout. A test
    // that depends on a setting has to write it before calling this.
    std::unique_ptr<documents::JournalWindow> window() {
        auto form = std::make_unique<documents::form_enterdoc_new>(*session);
        // EXPECT and not ASSERT: a fatal assertion returns void, which a function with a return
        // value cannot do.
        EXPECT_TRUE(form->Init());
        auto w = std::make_unique<documents::JournalWindow>(std::move(form), *session,
                                                            [](QPoint) { return false; });
        w->resize(1200, 700);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Reads the numbers from the form's own cursor, not from the grid's model, so it tells what
    // the form has loaded; tests of what the grid shows ask the model for its row count instead.
    QStringList listed(documents::JournalWindow& w) {
        return column(w.form().cNameCursor, "numdok");
    }

    // The user picks a row of a combo box.
    static void pick(QComboBox* box, int row) {
        box->setCurrentIndex(row);
        // Qt sends activated only when the user makes the choice; setCurrentIndex by itself would
        // not reach a slot connected to that signal, so it is emitted by hand.
        emit box->activated(row);
    }
};

TEST_F(JournalControls, TheExcelListHoldsTheRowsShownInTheirOrderUnderTheirHeadings) {
    // QFile::copy does not create folders, so the target folder has to exist before the template
    // is put there.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                            prog.file("templates/spr_template_00.xlsx")));
    auto w = window();
    auto& state = w->Cls_grid_form1->state();
    // The number's header: the third described row, after the mark column.
    ASSERT_TRUE(state.set_order(4));
    // The filter comes after the sort on purpose: a sort by a header brings all the documents
    // back, as the registry test further down shows, so the opposite order would leave three rows
    // here.
    state.filter_outer = grids::GridCondition::equal(QStringLiteral("koddok"), "21");
    state.set_filter();
    ASSERT_EQ(state.model().rowCount(), 2);
    // Forget what was shown earlier, so that the last entry read below is the workbook of this
    // click.
    desktop::clearShown();
    w->cmdPrint->click();
    ASSERT_FALSE(desktop::shown().isEmpty()) << "the workbook is saved and shown";
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        // QFile::copy refuses to overwrite, so the picture of an earlier run is removed first.
        QFile::remove(QString::fromLocal8Bit(to) + ".xlsx");
        QFile::copy(desktop::shown().back(), QString::fromLocal8Bit(to) + ".xlsx");
    }
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown().back(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(1, 2), "Ввод / редактирование документов");
    // Columns: the mark, the key, then the fourteen described rows from C on.
    QStringList headings;
    // Row 4 carries the headings and the data start in row 5. Columns 3 to 16 make the fourteen
    // headings compared below.
    for (int col = 3; col <= 16; ++col) {
        headings << s.text(4, col);
    }
    EXPECT_EQ(headings,
              (QStringList{"", "Д.Пров.", "№ док", "Тип", "Содержание", "р. счет", "", "Сумма",
                           "Контрагент Д.", "Контрагент К.", "Договор", "", "", ""}));
    EXPECT_GT(s.columnWidth(7), 3 * s.columnWidth(5)) << "the content as wide as in the grid";
    // Number 5 of 7 March stands before number 9 of 6 March: the sheet follows the sort by number
    // and not the dates.
    EXPECT_EQ(s.text(5, 5).trimmed(), "5");
    EXPECT_EQ(s.text(6, 5).trimmed(), "9");
    EXPECT_EQ(s.text(6, 7).trimmed(), "Оплата \"Ромашке\"");
    EXPECT_TRUE(s.text(7, 5).trimmed().isEmpty()) << "the document of kind 10 is filtered out";
}

TEST_F(JournalControls, AnExcelListThatNoProgramCanShowNamesTheFileWritten) {
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                            prog.file("templates/spr_template_00.xlsx")));
    auto w = window();
    QStringList offered;
    // The opener stands in for the desktop and answers false, as if no program had taken the file.
    // It keeps a reference to the local list, so it must be taken back before the test ends.
    desktop::setOpener([&](const QUrl& url) {
        offered << url.toLocalFile();
        return false;  // no program of the desktop takes a workbook
    });
    ScriptedAnswers answers;
    answers.expect("Список документов записан в файл");
    w->cmdPrint->click();
    // Reset ahead of the assertions: a failing ASSERT leaves the test at once, and the opener
    // would then go on pointing at a list that is gone.
    desktop::setOpener({});
    ASSERT_EQ(offered.size(), 1);
    ASSERT_FALSE(answers.shown().empty());
    // The message writes the path with the separators of the platform, backslashes on Windows,
    // while toLocalFile gives forward slashes; hence the conversion before comparing.
    EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(offered[0])));
    EXPECT_TRUE(QFile::exists(offered[0]));
}

TEST_F(JournalControls, ADoubleClickOnTheKindLabelListsEveryKindAgain) {
    auto w = window();
    // The fixture names each kind by its code, so the entry ending in "10" is that kind, and only
    // document 1 belongs to it.
    pick(w->cboVidDok, w->cboVidDok->findText("10", Qt::MatchEndsWith));
    ASSERT_EQ(listed(*w), QStringList{"1"});
    EXPECT_EQ(w->lblTip->text(), "10");
    QTest::mouseDClick(w->lblCboVidDok, Qt::LeftButton);
    EXPECT_EQ(w->cboVidDok->currentIndex(), 0);
    EXPECT_EQ(w->lblTip->text(), "все типы документов");
    EXPECT_EQ(listed(*w), (QStringList{"1", "9", "5"}));
}

TEST_F(JournalControls, TheBudgetFilterStartsOnEveryKindAndListsTheKindChosen) {
    // Stored before the window is built, so that the window could take it up; the filter is still
    // expected to start on its first row.
    session->oadm.SelectParameter("def_vidb_with_org", 5, 2024, "1");
    auto w = window();
    EXPECT_EQ(w->Cls_vidb1->cboVidb->currentIndex(), 0);
    EXPECT_FALSE(w->Cls_vidb1->lblCaption->isVisible());
    const auto& rows = w->Cls_vidb1->filter().rows();
    const auto kind2 = std::find_if(rows.begin(), rows.end(),
                                    [](const controls::FilterRow& r) { return r.code == "2"; });
    // Checked before the position is computed: with kind 2 absent, the iterator would give an
    // index past the last row.
    ASSERT_NE(kind2, rows.end());
    // The position in the filter's rows serves as the index in the combo box, which holds only
    // while both keep the same order.
    pick(w->Cls_vidb1->cboVidb, int(kind2 - rows.begin()));
    EXPECT_EQ(listed(*w), QStringList{"9"});
    // The form's cursor and the grid's model are both checked, since the choice has to reach the
    // two of them.
    EXPECT_EQ(w->Cls_grid_form1->state().model().rowCount(), 1);
    // " Выбранные" with no kind marked sets no condition.
    pick(w->Cls_vidb1->cboVidb, 1);
    EXPECT_EQ(listed(*w), (QStringList{"1", "9", "5"}));
}

// A marking that marks the budget kind "2" of the year.
struct MarksKind2 : controls::MarkingDialogs {
    // In db(db) the outer name is the member and the inner one the parameter. Only a reference is
    // kept, so the database must outlive this object.
    explicit MarksKind2(db::Database& db) : db(db) {}
    void consolidateAny(int, int, const QString&, const QString&, const QString&,
                        const controls::BookCondition&) override {}
    void consolidateVidb(int, int) override {
        ++opened;
        // The comparison is written to each kind of the year, so kind 2 becomes marked and kind 1
        // unmarked, whatever they were before.
        db.exec(u"UPDATE vidbudb SET fl_sel = (vidb = '2') WHERE fl_year = 2024");
    }
    db::Database& db;
    int opened = 0;
};

TEST_F(JournalControls, TheMarkedBudgetKindsListTheirDocumentsOnceMarked) {
    auto w = window();
    MarksKind2 marking(*db);
    w->filterContext.marking = &marking;
    pick(w->Cls_vidb1->cboVidb, 1);  // " Выбранные", none marked yet
    EXPECT_EQ(listed(*w), (QStringList{"1", "9", "5"}));
    // click() does nothing on a disabled button, so a disabled one is reported here rather than as
    // a marking that never opened.
    ASSERT_TRUE(w->Cls_vidb1->cmdVidb->isEnabled());
    w->Cls_vidb1->cmdVidb->click();
    EXPECT_EQ(marking.opened, 1);
    // The list narrows with no second pick in the combo box: closing the marking has to apply the
    // filter again by itself.
    EXPECT_EQ(listed(*w), QStringList{"9"});
    pick(w->Cls_vidb1->cboVidb, 2);  // " Исключая выбранные"
    EXPECT_EQ(listed(*w), (QStringList{"1", "5"}));
}

TEST_F(JournalControls, ThePictureTwinsPressTheirButtonsAndFollowTheirState) {
    auto w = window();
    EXPECT_TRUE(w->cmdDeletePic->isEnabled());
    EXPECT_FALSE(w->cmdCopyPic->isEnabled());
    EXPECT_FALSE(w->cmdNewPic->isEnabled());
    EXPECT_FALSE(w->cmdEditPic->isEnabled());
    // Only the button itself is enabled; the twin has to follow without being touched.
    w->cmdCopy->setEnabled(true);
    EXPECT_TRUE(w->cmdCopyPic->isEnabled());
    // The delete command works on the current row, so one is chosen before its twin is pressed.
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(0, 1));
    ScriptedAnswers answers;
    answers.expect("Удалить текущий Документ ???", ui::kAnswerNo);
    w->cmdDeletePic->click();
    // One question means that the twin pressed its button once; answered with no, it leaves all
    // three documents in the list.
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(listed(*w).size(), 3);
    for (QToolButton* b : {w->cmdImport, w->cmdExport}) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "not in the tab order";
    }
}

TEST_F(JournalControls, ThePrintButtonWaitsForItsCommandAndPrintsTheCurrentRow) {
    auto w = window();
    EXPECT_FALSE(w->cmdPrintDoc->isEnabled());
    EXPECT_FALSE(w->cmdPrintPic->isEnabled());
    std::vector<std::int64_t> printed;
    w->setPrintDocument([&printed](std::int64_t counter) { printed.push_back(counter); });
    EXPECT_TRUE(w->cmdPrintDoc->isEnabled());
    EXPECT_TRUE(w->cmdPrintPic->isEnabled());
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(1, 1));
    const std::int64_t current = w->currentCounter();
    // Guards the comparison below, which a counter of 0 on both sides would satisfy without a row
    // being current.
    ASSERT_NE(current, 0);
    w->cmdPrintPic->click();
    EXPECT_EQ(printed, std::vector<std::int64_t>{current});
    // A widget has the focus only while its window is active, and a test display may never
    // activate it; the focus is therefore demanded only of an active window.
    EXPECT_TRUE(w->Cls_grid_form1->hasFocus() || !w->isActiveWindow());
}

// The registry takes the documents the grid shows: those of a filter, and every one again once
// a sort by a header has shown them all.
TEST_F(JournalControls, TheRegistryTakesTheDocumentsTheGridShows) {
    auto w = window();
    std::vector<documents::JournalRegistryRow> rows;
    w->setPrintRegistry([&rows](const documents::JournalRegistryRow& row) { rows.push_back(row); });
    w->Cls_grid_form1->setFocus();  // where the filter is set from
    auto& state = w->Cls_grid_form1->state();
    EXPECT_EQ(state.model().rowCount(), 3);
    state.filter_outer = grids::GridCondition::equal(QStringLiteral("koddok"), "21");
    state.set_filter();
    ASSERT_EQ(state.model().rowCount(), 2);
    w->cmdPrint61->click();
    ASSERT_EQ(rows.size(), 1u);
    // The set of documents is optional: present when the grid is filtered, empty when all of them
    // are shown. It is asserted before it is dereferenced.
    ASSERT_TRUE(rows[0].filtered);
    EXPECT_EQ(rows[0].filtered->size(), 2u);
    // The number's header, as in the Excel list above.
    ASSERT_TRUE(state.set_order(4));
    // The sort has dropped the filter, so the row of kind 10 is back and the grid holds three rows
    // again.
    ASSERT_EQ(state.model().rowCount(), 3);
    w->cmdPrint61->click();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[1].filtered) << "every document shown enters the registry";
}

TEST_F(JournalControls, EscClosesTheJournalAndStoresTheSplitter) {
    auto w = window();
    w->Cls_grid_form1->setFocus();
    // The key goes to the grid, where the user's focus is, so the grid must not keep Esc to
    // itself.
    QTest::keyClick(w->Cls_grid_form1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Closing only hides the window; the test still owns it and can read the splitter to compare
    // it with the stored value.
    EXPECT_EQ(session->oadm.SelectParameterLocSet("doc_mat_spl_lef").toInt(),
              w->Splitter11->sizes().value(0));
}

TEST_F(JournalControls, WithoutTheMaterialGridTheStoredSplitterStays) {
    setting("doc_sel_mat_grd", "0");
    setting("doc_mat_spl_lef", "600");
    auto w = window();
    w->placeOnScreen(QRect(0, 0, 1280, 900));
    QApplication::processEvents();
    // Precondition of the case: with the material grid in view, the splitter would have a position
    // worth storing.
    ASSERT_FALSE(w->Cls_grid2->isVisible());
    w->close();
    EXPECT_EQ(session->oadm.SelectParameterLocSet("doc_mat_spl_lef"), "600");
}

TEST_F(JournalControls, TheWindowFillsTheScreenWithTheSplittersInPlace) {
    auto w = window();
    w->placeOnScreen(QRect(0, 0, 1280, 900));
    // Lets the pending layout events run, or the sizes read next could be those from before the
    // placement.
    QApplication::processEvents();
    // The window takes 26 less than the given width and 40 less than the given height: 1280 by 900
    // becomes 1254 by 860.
    EXPECT_EQ(w->size(), QSize(1254, 860));
    // The top of the splitter plus the height of its first pane is where the handle lies: eight
    // tenths of 860, that is 688, give or take 8.
    const int splitAt = w->Splitter21->y() + w->Splitter21->sizes().value(0);
    EXPECT_NEAR(splitAt, 860 * 8 / 10, 8);
    EXPECT_NEAR(w->Splitter11->sizes().value(0), 534, 4);  // less the handle
    // A smaller window pulls the documents back to nine tenths of the height.
    w->resize(1254, 300);
    QApplication::processEvents();
    EXPECT_LE(w->Splitter21->sizes().value(0), w->Splitter21->height() * 9 / 10);
}

TEST_F(JournalControls, PlacedBeforeItIsShownTheJournalOpensWithItsSplittersInPlace) {
    // Built by hand because window() shows the journal before returning it, and here the placement
    // has to come first. The expected positions are those of the test above.
    auto form = std::make_unique<documents::form_enterdoc_new>(*session);
    ASSERT_TRUE(form->Init());
    documents::JournalWindow w(std::move(form), *session, [](QPoint) { return false; });
    w.placeOnScreen(QRect(0, 0, 1280, 900));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_NEAR(w.Splitter21->y() + w.Splitter21->sizes().value(0), 860 * 8 / 10, 8);
    EXPECT_NEAR(w.Splitter11->sizes().value(0), 534, 4);
}

TEST_F(JournalControls, ADraggedSplitterStopsAtTheEndsOfItsRange) {
    auto w = window();
    w->placeOnScreen(QRect(0, 0, 1280, 900));
    QApplication::processEvents();
    // The user drags a handle far past an end of its range.
    auto drag = [](QSplitter* s, QPoint by) {
        // Handle 1 lies between the first two panes; Qt keeps handle 0 hidden.
        QSplitterHandle* handle = s->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + by);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + by);
        QApplication::processEvents();
    };
    // 2000 pixels are more than the whole window, so the handle stops at the limit and not where
    // the mouse was released.
    drag(w->Splitter21, QPoint(0, 2000));
    EXPECT_EQ(w->Splitter21->sizes().value(0), w->Splitter21->height() * 9 / 10);
    // Upwards the command column beside the documents stops the pane first.
    drag(w->Splitter21, QPoint(0, -2000));
    EXPECT_GE(w->Splitter21->sizes().value(0), w->Splitter21->height() / 10);
    drag(w->Splitter11, QPoint(-2000, 0));
    // The left pane stays between one and four fifths of the width: for a width of 1000, from 200
    // to 800. The window's code must round as the integer division here does, since equality is
    // asked.
    EXPECT_EQ(w->Splitter11->sizes().value(0), w->Splitter11->width() / 5);
    drag(w->Splitter11, QPoint(2000, 0));
    EXPECT_EQ(w->Splitter11->sizes().value(0), w->Splitter11->width() * 4 / 5);
}

TEST_F(JournalControls, TheContextMenuIsTheReferenceMenuWithTheCopyLine) {
    auto w = window();
    QMenu menu;
    grids::fillGridMenu(menu, *w, w->gridMenu());
    QStringList bars;
    for (QAction* a : menu.actions()) {
        // Separators become "-", so one comparison covers the entries, their order and their
        // grouping.
        bars << (a->isSeparator() ? QStringLiteral("-") : a->text().trimmed());
    }
    EXPECT_EQ(bars, (QStringList{"Новая позиция", "Изменить позицию", "Удалить позицию", "-",
                                 "Копировать запись", "-", "Найти", "Фильтр (установить/снять)",
                                 "Фильтр по значению", "-", "Сортировка",
                                 "Закрепить / снять закрепление", "-", "Цветовая схема"}));
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        // The pictures of the program beside its templates, for the buttons to show them.
        std::filesystem::copy(std::filesystem::path(TEMPLATES_DIR) / ".." / "grafic",
                              std::filesystem::path(prog.file("grafic").toStdString()),
                              std::filesystem::copy_options::recursive);
        // A new window, since the pictures were not there yet when the first one was built. The
        // old one is destroyed by the assignment, so the menu is cleared and filled again for the
        // new window.
        w = window();
        menu.clear();
        grids::fillGridMenu(menu, *w, w->gridMenu());
        w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(1, 4));
        // popup returns at once, unlike exec, so the test can go on to wait for the painting and
        // grab the screen.
        menu.popup(w->Cls_grid_form1->mapToGlobal(QPoint(300, 60)));
        QTest::qWait(300);
        w->screen()->grabWindow(0).save(QString::fromLocal8Bit(to) + ".menu.png");
        menu.close();
    }
}

}  // namespace
}  // namespace vorn::test
