/*
 * Drives the reference book window as a user would: rows go into the test database, open() shows a
 * SprGridDialog over a form_spr_grid, and clicks and keys are sent to its widgets. The results are
 * read back from the grid's model, from the form's m_return_value and, for edits, from the table
 * itself. Nested dialogs do not block, because open() routes them to answer(), which fills them
 * from the fixture's fields. Those fields therefore have to be set before the click that opens a
 * popup. The last test goes through CodeLookupWindow instead and scripts its dialogs with its own
 * lambda.
 */
#include "ui/grids/form_spr_grid_ui.h"

#include "grids_fixture.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/place_pickers.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/form_enter_string3_ui.h"
#include "ui/grids/form_find_value_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vorn;
using namespace vorn::grids;

namespace {

class SprGridWindow : public test::GridsTest {
protected:
    // The window over a book, shown; each test closes it or lets it go.
    SprGridDialog& open(SprGridParams p) {
        // The old dialog was built over the old form, so it goes first; assigning form while the
        // dialog lived would destroy the form under it.
        dialog.reset();
        form = std::make_unique<form_spr_grid>(*session, std::move(p));
        dialog = std::make_unique<SprGridDialog>(*form, *session);
        // Stands in for a modal loop: answer() works the nested dialog and returns its result, so
        // the click that opened it returns with the dialog already answered.
        dialog->execDialog = [this](QDialog& d) { return answer(d); };
        dialog->show();
        return *dialog;
    }
    // What the grid shows: the code column's texts of the rows fetched so far.
    QStringList shownCodes() const {
        // Rows not fetched yet are missing from this list, so exact comparisons suit small books
        // only.
        QStringList out;
        for (int r = 0; r < dialog->model()->rowCount(); ++r) {
            out << dialog->model()->index(r, 1).data().toString();
        }
        return out;
    }
    QString selectedCode() const {
        const QModelIndex i = dialog->grid()->currentIndex();
        return i.isValid() ? dialog->model()->index(i.row(), 1).data().toString()
                           : QStringLiteral("<none>");
    }
    template <class T>
    T* child(const char* name) const {
        // ASSERT needs a void function, so a missing child, or one of another type, is reported by
        // name and null is still returned to the caller.
        auto* w = dialog->findChild<T*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Clicks a cell of the grid, which makes its column the active one.
    void clickCell(int row, int column) {
        auto* grid = dialog->grid();
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the grid; the cell must be in view.
        const QRect r = grid->visualRect(dialog->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The nested dialogs: the find popup types `typed` (and asks for the next match
    // `nexts` times) before Enter; the filter popup types and applies; the edit dialog
    // types a code and a name.
    int answer(QDialog& d) {
        // Shown first because the branch below checks isVisible() and sends keys to the box.
        d.show();
        opened << d.objectName();
        if (auto* find = qobject_cast<FindValueDialog*>(&d)) {
            auto* box = d.findChild<QLineEdit*>("txtFindValue");
            // The box is only ever ticked: with anyPart false it stays as the popup opened it.
            if (anyPart) {
                d.findChild<QCheckBox*>("chkAnyPart")->setChecked(true);
            }
            test::typeText(box, typed);
            // Taken before Next and Enter, so it records where the typing alone moved the grid.
            seenWhileTyping = selectedCode();
            for (int i = 0; i < nexts; ++i) {
                d.findChild<QPushButton*>("cmdNext")->click();
            }
            // Enter is sent only to a popup that is still up after the typing and the Next clicks.
            if (d.isVisible()) {
                QTest::keyClick(box, Qt::Key_Return);
            }
            (void)find;
        } else if (d.objectName() == "form_enter_string3") {
            d.findChild<QLineEdit*>("txtKod")->setText(typed);
            d.findChild<QLineEdit*>("txtIm")->setText(typedName);
            d.findChild<QPushButton*>("cmdGo")->click();
        }
        return d.result();
    }

    // Declared before dialog, so it is destroyed after it; it also outlives a closed window, which
    // lets tests read m_return_value afterwards.
    std::unique_ptr<form_spr_grid> form;
    std::unique_ptr<SprGridDialog> dialog;
    // Object names in the order of opening; tests take the last one to see which dialog a button
    // brought up.
    QStringList opened;
    // Serves both popups as the search text and the edit dialog as the code. Like the other script
    // fields it keeps its value until a test changes it.
    QString typed;
    QString typedName;
    bool anyPart = false;
    // Applies to the filter popup as well, so it has to be back at 0 before filters are tried.
    int nexts = 0;
    QString seenWhileTyping;
};

TEST_F(SprGridWindow, OpensOnACodeOnItsPrefixOrOnTheFirstRow) {
    departments();
    // "510" is a code of the book, "52" is only the beginning of 520, and "777" matches nothing,
    // so the window falls back to the first row, 401.
    const struct {
        const char* value;
        const char* selected;
    } cases[] = {{"510", "510"}, {"52", "520"}, {"777", "401"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        open(departmentsWindow(c.value));
        EXPECT_EQ(selectedCode(), c.selected);
        EXPECT_EQ(child<QPlainTextEdit>("edtIm")->toPlainText(), form->currentRow()->im);
        EXPECT_EQ(dialog->focusWidget(), dialog->grid());
    }
    EXPECT_EQ(dialog->minimumSize(), QSize(552, 456));
    EXPECT_EQ(dialog->model()->headerData(1, Qt::Horizontal).toString(), "Код");
    EXPECT_EQ(dialog->model()->headerData(2, Qt::Horizontal).toString(), "Наименование");
    EXPECT_TRUE(dialog->grid()->isColumnHidden(3));
    // Only the grid and OK take part in the Tab order.
    for (const char* box : {"txtFindKod", "txtFindIm"}) {
        // Only the TabFocus bit is tested: the boxes may still take the focus by a click or by
        // setFocus(), which the search tests rely on.
        EXPECT_FALSE(child<QLineEdit>(box)->focusPolicy() & Qt::TabFocus) << box;
    }
    EXPECT_FALSE(child<QPushButton>("cmdCancel")->focusPolicy() & Qt::TabFocus);
}

TEST_F(SprGridWindow, SummaryAndOldRowsComeWithTheirTogglesInTheirColours) {
    economicArticles();
    open(economicArticlesWindow("200"));
    EXPECT_EQ(shownCodes(), QStringList({"211", "212", "221"}));
    // The window was asked for 200, but that is a summary row and summary rows are hidden at
    // opening, so the selection falls to the first row shown.
    EXPECT_EQ(selectedCode(), "211");
    // The row is looked up by code at each call because the toggles shift the rows: 211 is row 0
    // at first and row 2 once 200 and 210 appear.
    auto colour = [&](const char* code) {
        const int row = shownCodes().indexOf(code);
        return dialog->model()->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour("211"), QColor(210, 240, 240));
    child<QToolButton>("optItog")->click();
    EXPECT_EQ(shownCodes(), QStringList({"200", "210", "211", "212", "221"}));
    EXPECT_EQ(colour("210"), QColor(124, 190, 190));
    // Row 0 is now the summary code 200. Its mark is a check state alone; display data in that
    // column would put text beside the box.
    EXPECT_EQ(dialog->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(dialog->model()->index(0, 0).data().isNull());
    child<QToolButton>("optRet_urn")->click();
    EXPECT_EQ(shownCodes(), QStringList({"200", "210", "211", "212", "213", "221"}));
    EXPECT_EQ(colour("213"), QColor(192, 192, 192));
    // The two toggles are independent: lifting the summary one removes 200 and 210 and leaves the
    // old row 213.
    child<QToolButton>("optItog")->click();
    EXPECT_EQ(shownCodes(), QStringList({"211", "212", "213", "221"}));
    EXPECT_EQ(child<QToolButton>("cmdMark")->toolTip(), " Пометить код как итоговый ");

    // A book without a summary field has no summary toggle.
    departments();
    open(departmentsWindow());
    EXPECT_FALSE(child<QToolButton>("optItog")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("optRet_urn")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("cmdMark")->isEnabled());
}

TEST_F(SprGridWindow, FindAndFilterMatchWhatWasTypedLiterally) {
    // The names come in near pairs, so a wildcard reading shows up: as a pattern "100%" would take
    // both 102 and 103, and "отдел_" both 105 and 106.
    add("tsp11", {{"ved", "101"}, {"im", "Управление \"Образование\""}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "102"}, {"im", "Фонд 100% резерва"}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "103"}, {"im", "Фонд 1000 резерва"}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "104"}, {"im", "Отдел O'Нейла"}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "105"}, {"im", "Отдел_связи"}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "106"}, {"im", "Отдел связи"}, {"fl_year", 2024}});
    add("tsp11", {{"ved", "107"}, {"im", "Бюджетные ВЕДОМСТВА"}, {"fl_year", 2024}});
    open(departmentsWindow());
    clickCell(0, 2);  // the name column is the active one
    // The popups search the active column, so the rest of the test has no meaning if the click did
    // not make it the name.
    ASSERT_EQ(dialog->activeColumn(), SprColumn::Name);

    // Find: the grid follows the typing; any part, case aside.
    typed = "ведом";
    anyPart = true;
    child<QToolButton>("cmdFind")->click();
    EXPECT_EQ(opened.takeLast(), "form_find_value");
    EXPECT_EQ(seenWhileTyping, "107");
    EXPECT_EQ(selectedCode(), "107");
    const struct {
        const char* typed;
        const char* found;
    } finds[] = {{"\"образование\"", "101"},
                 {"100%", "102"},
                 {"o'нейла", "104"},
                 {"отдел_", "105"},
                 {"' or 1=1 --", "101"}};
    for (const auto& f : finds) {
        SCOPED_TRACE(f.typed);
        typed = f.typed;
        // Text beginning with an apostrophe matches no name, and Next then goes to the first row.
        // The case before it ended on 105, so 101 cannot be a leftover.
        nexts = QString(f.typed).startsWith("'") ? 1 : 0;  // nothing found: the first row
        child<QToolButton>("cmdFind")->click();
        EXPECT_EQ(selectedCode(), f.found);
    }
    nexts = 0;

    // Filter: the rows whose name holds the text as it was typed, quotes, "%" and "_" too.
    const struct {
        const char* typed;
        bool anyPart;
        QStringList rows;
    } filters[] = {
        {"\"образование\"", true, {"101"}},
        {"100%", true, {"102"}},
        {"отдел_", false, {"105"}},
        {"o'н", true, {"104"}},
        {"фонд*резерва", true, {"102", "103"}},
        {"\" OR \"\"=\"", true, {}},
    };
    // "%", "_" and quotes count as plain characters, while the star stands for any run:
    // "фонд*резерва" keeps both 102 and 103. The last text matches no name and must leave no rows
    // rather than all of them.
    for (const auto& f : filters) {
        SCOPED_TRACE(f.typed);
        typed = f.typed;
        anyPart = f.anyPart;
        child<QToolButton>("optFiltr")->click();
        EXPECT_EQ(opened.takeLast(), "form_find_value");
        EXPECT_EQ(shownCodes(), f.rows);
        EXPECT_EQ(child<QToolButton>("optFiltr")->isChecked(), true);
        child<QToolButton>("optFiltr")->click();  // up: every row again
        EXPECT_EQ(shownCodes().size(), 7);
    }
    // An empty filter lifts the toggle at once.
    typed = "";
    child<QToolButton>("optFiltr")->click();
    EXPECT_FALSE(child<QToolButton>("optFiltr")->isChecked());
    EXPECT_EQ(shownCodes().size(), 7);
}

TEST_F(SprGridWindow, TheSearchBoxesFollowTheTyping) {
    departments();
    open(departmentsWindow());
    auto* box = child<controls::base_text>("txtFindKod");
    box->setFocus();
    test::typeText(box, "51");
    EXPECT_EQ(selectedCode(), "510");
    // The box now holds "519", which no code begins with. The selection is cleared instead of
    // staying on 510, and the cursor after the third character shows that the text was kept whole.
    test::typeText(box, "9");
    EXPECT_EQ(selectedCode(), "<none>");
    EXPECT_EQ(box->cursorPosition(), 3);
    auto* names = child<controls::base_text>("txtFindIm");
    names->setFocus();
    // The name box searches by itself: what was typed in the code box before does not keep it from
    // finding 520.
    test::typeText(names, "Финансовое");
    EXPECT_EQ(selectedCode(), "520");
}

TEST_F(SprGridWindow, OkReturnsTheCodeAndEveryOtherWayOutReturnsNothing) {
    departments();
    open(departmentsWindow("402"));
    child<QPushButton>("cmdOk")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->m_return_value(), QString("402"));

    // Each way out gets a new form from open(), so a code returned by the step before cannot pass
    // for the result of this one.
    open(departmentsWindow("402"));
    QTest::keyClick(dialog->grid(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(form->m_return_value());

    open(departmentsWindow("402"));
    child<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(form->m_return_value());

    open(departmentsWindow("402"));
    dialog->close();
    EXPECT_FALSE(form->m_return_value());

    // Enter in a cell chooses while spr_entervarious is "1".
    open(departmentsWindow("510"));
    QTest::keyClick(dialog->grid(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->m_return_value(), QString("510"));
    // Changed before open(), so the new window works under the new value: with "2", Enter neither
    // closes it nor sets a code.
    session->oadm.UpdateParameter("spr_entervarious", "2");
    open(departmentsWindow("510"));
    QTest::keyClick(dialog->grid(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->m_return_value());

    // Put back so that the steps below run with the setting the test began with.
    session->oadm.UpdateParameter("spr_entervarious", "1");

    // A double click on a row chooses it; Enter in a search box chooses the row found.
    open(departmentsWindow("402"));
    {
        auto* grid = dialog->grid();
        // The window opens on 402 and the double click goes to row 0, so the click itself has to
        // choose.
        const QRect r = grid->visualRect(dialog->model()->index(0, 1));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->m_return_value());
    open(departmentsWindow());
    auto* box = child<controls::base_text>("txtFindKod");
    box->setFocus();
    test::typeText(box, "51");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->m_return_value(), QString("510"));

    // An empty book chooses nothing.
    ASSERT_TRUE(db->exec(u"DELETE FROM tsp11"));
    open(departmentsWindow());
    // With no current row OK still closes the window, but the return value stays unset, just as
    // after Cancel.
    child<QPushButton>("cmdOk")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(form->m_return_value());
}

TEST_F(SprGridWindow, TheNameAreaKeepsItsStateForTheNextWindow) {
    departments();
    open(departmentsWindow());
    auto* area = child<QPlainTextEdit>("edtIm");
    EXPECT_FALSE(area->isVisible());
    // Measured while the area is hidden; showing it takes exactly 50 pixels from the grid.
    const int gridHeight = dialog->grid()->height();
    child<QToolButton>("optView")->click();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(dialog->grid()->height(), gridHeight - 50);
    // Closed without a choice, since keeping the area's state must not depend on OK. open() then
    // builds a new form and dialog, so the state has to come from outside both.
    dialog->reject();
    open(departmentsWindow());
    EXPECT_TRUE(child<QPlainTextEdit>("edtIm")->isVisible());
    EXPECT_TRUE(child<QToolButton>("optView")->isChecked());
}

TEST_F(SprGridWindow, TheRightButtonOffersTheMenuOfTheReferenceBooks) {
    departments();
    open(departmentsWindow());
    QStringList prompts;
    auto* grid = dialog->grid();
    // Row 1 is 402 while the window opened on row 0; the right click has to move the selection for
    // the checks below to hold.
    const QRect cell = grid->visualRect(dialog->model()->index(1, 2));
    // The menu waits for a choice; Esc dismisses it, and nothing is called.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) {
                prompts << (a->isSeparator() ? "---" : a->text());
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(prompts, QStringList({"  Выбрать", "---", " Новая позиция", " Изменить позицию",
                                    " Удалить позицию", "---", " Пометить (по умолчанию)", "---",
                                    " Очистить ветвь", "---", " Найти", " Фильтр"}));
    EXPECT_EQ(selectedCode(), "402");  // the row under the pointer
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->m_return_value());
    // Its entries call the window by name.
    EXPECT_TRUE(dialog->menuCall("cmdOk.Click", {}));
    EXPECT_EQ(form->m_return_value(), QString("402"));
}

TEST_F(SprGridWindow, TheEditButtonsOpenTheDialogWithTheWindowsSettings) {
    add("edizm", {{"kod", "796"}, {"im", "шт"}});
    SprGridParams p;
    p.lField1 = "kod";
    p.lField2 = "im";
    p.lTable = "edizm";
    // The mask and the length agree: three digits, as in 796, 166 and 112.
    p.lMaskKod = "999";
    p.lLenghtKod = 3;
    p.lLenghtIm = 10;
    open(p);
    typed = "166";
    typedName = "кг";
    child<QToolButton>("cmdNew")->click();
    EXPECT_EQ(opened.takeLast(), "form_enter_string3");
    // The new row stands in code order before 796 and is the current one, so the window has read
    // the book again and found the row just added.
    EXPECT_EQ(shownCodes(), QStringList({"166", "796"}));
    EXPECT_EQ(selectedCode(), "166");
    EXPECT_EQ(dialog->focusWidget(), dialog->grid());
    typed = "112";
    typedName = "литр";
    // Edits the selected row, which is the 166 just added, and changes its code as well as its
    // name.
    child<QToolButton>("cmdEdit")->click();
    EXPECT_EQ(
        one("SELECT group_concat(kod || ' ' || im, '; ') FROM (SELECT * FROM edizm ORDER BY kod)"),
        "112 литр; 796 шт");
}

// What the user did: the subdivision picker's lookup, "new" in its window, a click into the
// code box of the code-and-name dialog, the code typed (and once pasted), OK. The new
// subdivision is in the list and is the code chosen; a code short of its ten digits is refused
// with a message and adds nothing.
TEST_F(SprGridWindow, TheSubdivisionLookupsNewTakesTheCodeTypedOrPastedAfterAClick) {
    test::ScriptedAnswers answers;
    const struct {
        const char* code;
        bool paste;
        bool added;
    } cases[] = {{"0709000001", false, true}, {"0709000002", true, true}, {"0709", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString inBox;
        // Called for each dialog of the chain, and re-entered: the grid window comes first, its
        // "new" click opens the code-and-name dialog, which arrives here while the outer call is
        // still waiting, and then the outer call presses OK or Cancel.
        CodeLookupWindow lookup(*session, nullptr, [&](QDialog& d) -> int {
            d.show();
            d.activateWindow();
            // Focus, the paste shortcut and key clicks need an active window, so the typing waits
            // for it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            if (qobject_cast<SprGridDialog*>(&d)) {
                d.findChild<QToolButton*>("cmdNew")->click();
                d.findChild<QPushButton*>(c.added ? "cmdOk" : "cmdCancel")->click();
                return d.result();
            }
            auto* kod = d.findChild<QLineEdit*>("txtKod");
            // The click lands three pixels from the right edge, far from where the code begins.
            // inBox must still equal the code, so the digits have to fill the box from its first
            // position.
            QTest::mouseClick(kod, Qt::LeftButton, {}, QPoint(kod->width() - 3, kod->height() / 2));
            if (c.paste) {
                QGuiApplication::clipboard()->setText(c.code);
                QTest::keySequence(kod, QKeySequence::Paste);
            } else {
                QTest::keyClicks(kod, c.code);
            }
            inBox = kod->text();
            test::typeText(d.findChild<QLineEdit*>("txtIm"), "Школа");
            d.findChild<QPushButton*>("cmdGo")->click();
            return d.result();
        });
        if (!c.added) {
            // "0709" has four of the ten digits, so the message is scripted before choose() runs
            // and shows it.
            answers.expect("Код \"0709\" введен не полностью.");
        }
        const auto chosen =
            lookup.choose(controls::LookupRequest{controls::subdivisionBook(session->pub), {}});
        EXPECT_EQ(inBox, c.code);
        // The user gave only a code and a name; c_org and fl_year have to be filled in by the
        // window's settings for the row to be counted.
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM sprpodrb WHERE kod = '%1' AND "
                                     "org = 'Школа' AND c_org = 5 AND fl_year = 2024")
                          .arg(c.code)),
                  c.added ? "1" : "0");
        if (c.added) {
            // Guards the dereference below: an empty result ends the test here.
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->trimmed(), c.code);
        } else {
            EXPECT_FALSE(chosen);
        }
    }
}

}  // namespace
