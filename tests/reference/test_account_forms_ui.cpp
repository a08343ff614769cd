/*
 * Drives the chart and kind windows from the menu down to the rows they write. The first test
 * registers the forms with a callback that receives the dialogs in place of running them, so
 * nothing blocks and the openings are recorded as strings. The others create a form object, call
 * Init on it with a row key or 0, and only then hand it to a ChartEntryDialog, which gets
 * synthetic mouse and key events. Outcomes are read from the widgets, from the form's
 * m_return_value and from the schetab table. The lookup of codes is stubbed, so no picking window
 * comes up.
 */
#include "reference/account_forms_ui.h"

#include "reference/form_sch_kor_edit_sch_ui.h"
#include "reference/form_sch_kor_ui.h"
#include "reference/form_vidbudb_ui.h"
#include "reference/form_viddokb_ui.h"
#include "reference_fixture.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Gives the suite its own name over the shared fixture; that fixture empties the books before a
// test, so the row counts below start from zero.
class AccountForms : public test::ReferenceBooks {};

// The bars of the reference-books pad that open these forms are enabled and open them.
TEST_F(AccountForms, TheMenuBarsOfTheChartTheKindsAndTheBudgetKindsOpenTheirWindows) {
    // One account against two pairs: the number in the recorded string is the row count, so it
    // tells which of the two lists the window was filled with.
    addAccount("401 20 271");
    addPair("401 20 211", "302 11 830");
    addPair("401 20 211", "302 11 730");
    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    QStringList opened;
    // Stands where the dialog would be run: it notes the window and returns Rejected, as if the
    // user had closed it at once.
    registerAccountForms(registry, *session, main, [&](QDialog& d) {
        QString what = d.objectName();
        // Both lists share this window class, so the object name alone would not tell them apart.
        // section(' ', 0, 1) keeps the first two words of the title.
        if (auto* w = qobject_cast<SchKorWindow*>(&d)) {
            what += " " + QString::number(w->panel->m_Grild->model()->rowCount());
            // The list's title is its own, not the panel's placeholder.
            what += " " + w->panel->m_Label->text().section(' ', 0, 1);
        }
        opened << what;
        return int(QDialog::Rejected);
    });
    shell::MainMenu menu(registry, lock);
    struct Case {
        const char* program;
        QVariantList args;
        const char* window;
    } cases[] = {
        {"form_sch_kor", {1}, "form_sch_kor 1 План счетов"},
        {"form_sch_kor", {2}, "form_sch_kor 2 Корреспонденция счетов"},
        {"form_viddokb", {}, "form_viddokb"},
        {"form_vidbudb", {}, "form_vidbudb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        opened.clear();
        ASSERT_TRUE(registry.open(c.program, c.args));
        // The whole list is compared, so a second window opened by the same call fails too.
        EXPECT_EQ(opened, QStringList{c.window});
    }
    int bars = 0;
    // A std::function, because the lambda calls itself by name for the nested popups.
    std::function<void(const std::vector<shell::MenuBar>&)> walk =
        [&](const std::vector<shell::MenuBar>& level) {
            for (const auto& bar : level) {
                const QString program = bar.action.program;
                if (program == "form_sch_kor" || program == "form_viddokb" ||
                    program == "form_vidbudb") {
                    ++bars;
                    EXPECT_TRUE(menu.isAvailable(bar)) << program.toStdString();
                    opened.clear();
                    EXPECT_TRUE(menu.choose(bar));
                    EXPECT_EQ(opened.size(), 1);
                }
                walk(bar.popup);
            }
        };
    for (const auto& pad : shell::MainMenu::pads()) {
        walk(pad.bars);
    }
    // The walk checks just the bars it meets; without this count a menu that lost one of them
    // would still pass.
    EXPECT_EQ(bars, 4);
}

// Answers a lookup as if the user had chosen nothing.
class NoLookup : public controls::CodeLookup {
public:
    std::optional<QString> choose(const controls::LookupRequest&) override { return std::nullopt; }
};

TEST_F(AccountForms, TheChartEntryWindowKeepsTheDefaultKindAndSavesWithCtrlS) {
    form_sch_kor_edit_sch form(*session);
    // Key 0 begins a new entry: the table is empty here and holds one row after the save.
    form.Init(0);
    NoLookup lookup;
    ChartEntryDialog dialog(form, *session, lookup, std::nullopt);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_TRUE(dialog.chkK->isChecked());
    // Ticking И and then Р leaves И the default; a double click on the label moves the default to
    // Р, and unticking Р hands it back to И, which is still ticked.
    dialog.chkI->click();
    dialog.chkR->click();
    EXPECT_EQ(dialog.txtDef->text(), "И");
    QTest::mouseDClick(dialog.lblR, Qt::LeftButton);
    EXPECT_EQ(dialog.txtDef->text(), "Р");
    dialog.chkR->click();
    EXPECT_EQ(dialog.txtDef->text(), "И");
    dialog.txtSch->Cls_text1->Base_text1->setFocus();
    // Letters in place of look-alike digits are not taken.
    QTest::keyClicks(dialog.txtSch->Cls_text1->Base_text1, "302 2l 83O");
    // Of "302 2l 83O" the letters l and O drop out, leaving 302283. The spaces are removed before
    // comparing, so the grouping plays no part here.
    EXPECT_EQ(dialog.txtSch->Cls_text1->Base_text1->text().remove(u' '), "302283");
    dialog.txtSch->Cls_text1->Base_text1->clear();
    // Typed without spaces; the box groups the digits, and the grouped form "401 20 271" is what
    // the table gets.
    QTest::keyClicks(dialog.txtSch->Cls_text1->Base_text1, "40120271");
    dialog.txtIm->setText("Расходы");
    // The shortcut goes to the dialog itself, while the focus is in one of its boxes.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(form.m_return_value);
    auto r = db->query(u"SELECT sch, imsch, andop_def, andop_i, andop_r FROM schetab");
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0][0].text(), "401 20 271");
    EXPECT_EQ((*r)[0][1].text(), "Расходы");
    EXPECT_EQ((*r)[0][2].text(), "И");
    EXPECT_TRUE((*r)[0][3].logical());
    // Р was ticked and unticked again above, so its flag is stored as false beside the true one of
    // И.
    EXPECT_FALSE((*r)[0][4].logical());
}

// The account typed after a click anywhere in the empty box goes in whole; a code short of its
// layout (letters typed for look-alike digits are not taken) is refused and stays in the box.
TEST_F(AccountForms, TheChartEntryTakesACodeTypedAfterAClickAndRefusesAnIncompleteOne) {
    form_sch_kor_edit_sch form(*session);
    form.Init(0);
    NoLookup lookup;
    ChartEntryDialog dialog(form, *session, lookup, std::nullopt);
    dialog.show();
    dialog.activateWindow();
    // A click gives a box the keyboard focus only in an active window, so being exposed is not
    // enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* box = dialog.txtSch->Cls_text1->Base_text1;
    const int middle = box->height() / 2;
    // The second point lies three pixels inside the right edge, far past the place of the first
    // digit.
    for (const QPoint at : {QPoint(box->width() / 2, middle), QPoint(box->width() - 3, middle)}) {
        SCOPED_TRACE(at.x());
        box->clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        // Nine digits for a layout of eight: the last 0 is not taken.
        QTest::keyClicks(box, "201115100");
        EXPECT_EQ(box->text(), "201 11 510");
    }
    // A click past a code begun goes on after its last digit.
    box->clear();
    QTest::keyClicks(box, "2011");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, middle));
    QTest::keyClicks(box, "1510");
    EXPECT_EQ(box->text(), "201 11 510");

    box->clear();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, middle));
    // Six digits are left of the eight typed characters, two short of the layout.
    QTest::keyClicks(box, "3022l83O");
    ASSERT_EQ(box->text(), "302 28 3");
    dialog.txtIm->setText("Расчеты");
    // Set before the click, since the box is answered while the click is still being handled.
    answers.expect("Счет \"302 28 3\" введен не полностью.");
    dialog.cmdSave->click();
    EXPECT_FALSE(form.m_return_value);
    EXPECT_EQ(box->text(), "302 28 3");
    EXPECT_EQ(dialog.txtIm->text(), "Расчеты");
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab"), 0);
    // The three digits of an off-balance account are a whole code.
    box->clear();
    QTest::keyClicks(box, "017");
    dialog.cmdSave->click();
    ASSERT_TRUE(form.m_return_value);
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE sch = '017'"), 1);
}

// Picks "03" whatever is asked and keeps the name of the table asked about, so the test can check
// that the right book was opened.
class OneChoice : public controls::CodeLookup {
public:
    std::optional<QString> choose(const controls::LookupRequest& r) override {
        asked.push_back(r.book.save_table);
        return QStringLiteral("03");
    }
    QStringList asked;
};

TEST_F(AccountForms, ARightClickPicksTheAnalyticKindAndCancelAfterItWritesNothing) {
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "03"}, {"im", "Контрагенты"}}));
    // The account starts with the analytic kind "00", the value looked for after the cancel.
    const auto key = addAccount("401 20 271");
    form_sch_kor_edit_sch form(*session);
    form.Init(key);
    OneChoice lookup;
    ChartEntryDialog dialog(form, *session, lookup, std::nullopt);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Sent by hand, since the mouse functions of QTest deliver just mouse events to a widget, not
    // the context-menu event the box waits for.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5));
    QApplication::sendEvent(dialog.txtAn, &click);
    EXPECT_EQ(lookup.asked, QStringList{"spanalb"});
    EXPECT_EQ(dialog.txtAn->text(), "03");
    dialog.cmdCancel->click();
    EXPECT_FALSE(form.m_return_value);
    // The box showed "03" before the cancel; the row still holding "00" proves the pick stayed in
    // the dialog.
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE an = '00'"), 1);
}

}  // namespace
