// The template picker's window: its buttons by mode and what its caller gets back.

#include "reference/form_slovar_templates_ui.h"
#include "screenshot_ui.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vorn;
using namespace vorn::reference;
using shell::XValue;

namespace {

using test::shoot;

// Opens the real dialog the way its caller does, on two templates of one organisation that differ
// in their code. Code "111" therefore lists one row, and all templates make two.
class PickerWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // Has to equal the `ID_Org` of the rows below, or the picker would not list them.
        session->pub.m_kodorg = 5;
        for (auto [name, kbk] : {std::pair{"Зарплата", "111"}, {"Налоги", "222"}}) {
            ASSERT_TRUE(
                db->insert(u"ZR_Template_Docum", {{"NAME", name}, {"KBK", kbk}, {"ID_Org", 5}}));
            // Keys are kept in insertion order: `keys[0]` is Зарплата with code 111, `keys[1]` is
            // Налоги with code 222.
            keys.push_back(db->lastInsertId());
        }
    }
    // The picker opened by its caller, the user doing `act` in it.
    std::optional<XValue> pick(std::vector<XValue> args,
                               std::function<void(SlovarTemplatesDialog&)> act) {
        // Lives only as long as this call, so `act` must not keep pointers to the window or its
        // widgets.
        QWidget parent;
        // The last argument takes the place of the modal loop: it shows the window, lets `act`
        // play the user and returns. It returns 0 each time, so the picked key comes from the
        // picker and not from this number.
        return openSlovarTemplates(*session, args, QString("Предложенное"), &parent,
                                   [&](QDialog& d) {
                                       // Unchecked cast: it relies on `openSlovarTemplates`
                                       // handing over its own dialog type.
                                       auto& w = static_cast<SlovarTemplatesDialog&>(d);
                                       w.show();
                                       act(w);
                                       return 0;
                                   });
    }

    std::vector<std::int64_t> keys;
    test::ScriptedAnswers answers;
};

TEST_F(PickerWindow, SelectionModeShowsItsButtonsAndTheBoxOfAllTemplates) {
    // The arguments go by position: table, start key, selection mode, one left empty, and the code
    // to filter by.
    const auto chosen =
        pick({XValue("ZR_Template_Docum"), XValue(-1), XValue(true), {}, XValue("111")},
             [&](SlovarTemplatesDialog& w) {
                 EXPECT_EQ(w.windowTitle(), "Справочник шаблонов...");
                 EXPECT_EQ(w.panel->m_Label->text(), "Шаблоны:");
                 EXPECT_TRUE(w.cmdSelect->isVisible());
                 EXPECT_TRUE(w.cmdSelect->isDefault());
                 EXPECT_TRUE(w.cmdCancel->isVisible());
                 EXPECT_TRUE(w.chkAll->isVisible());
                 EXPECT_EQ(w.panel->state().model().rowCount(), 1);
                 w.chkAll->setChecked(true);
                 EXPECT_EQ(w.panel->state().model().rowCount(), 2);
                 shoot(w, "slovar_templates.png");
                 // Row 1 exists only after the box is ticked. The template of the code stays
                 // first, so this is Налоги, `keys[1]`.
                 w.panel->state().rowChanged(1);
                 w.cmdSelect->click();
                 EXPECT_FALSE(w.isVisible());
             });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->number(), keys[1]);

    // Opens on an existing template, so a row is current, and Escape must still give 0 and not
    // that row's key.
    const auto cancelled = pick(
        {XValue("ZR_Template_Docum"), XValue(qlonglong(keys[0])), XValue(true), {}, XValue("111")},
        [](SlovarTemplatesDialog& w) { QTest::keyClick(w.panel->m_Grild, Qt::Key_Escape); });
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->isNumber());
    EXPECT_EQ(cancelled->number(), 0);

    // Enter in the list is "Выбрать".
    const auto entered = pick(
        {XValue("ZR_Template_Docum"), XValue(qlonglong(keys[0])), XValue(true), {}, XValue("111")},
        [](SlovarTemplatesDialog& w) {
            w.panel->m_Grild->setFocus();
            QTest::keyClick(w.panel->m_Grild, Qt::Key_Return);
        });
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->number(), keys[0]);

    // An unknown table gives no value at all and `act` is never called, whereas a cancel gives a
    // value holding 0.
    EXPECT_FALSE(pick({XValue("Другая таблица"), {}, XValue(true)},
                      [](SlovarTemplatesDialog&) { ADD_FAILURE() << "opened"; }));
}

TEST_F(PickerWindow, BrowseModeIsModelessWithoutTheSelectionButtons) {
    QWidget parent;
    // Only the table is passed, and a missing selection argument means browse mode. The call
    // returns at once with 0 and leaves the window open.
    const auto result = openSlovarTemplates(*session, {XValue("ZR_Template_Docum")}, std::nullopt,
                                            &parent, [](QDialog&) {
                                                ADD_FAILURE() << "browse mode is not modal";
                                                return 0;
                                            });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->number(), 0);
    // The call does not hand back the window, so it is looked up among the children of `parent`.
    SlovarTemplatesDialog* shown = parent.findChild<SlovarTemplatesDialog*>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_FALSE(shown->cmdSelect->isVisible());
    EXPECT_FALSE(shown->cmdCancel->isVisible());
    EXPECT_FALSE(shown->chkAll->isVisible());
    // Without a code only the templates without one; the box is not there to add the others.
    EXPECT_EQ(shown->panel->state().model().rowCount(), 0);
    // Nothing is chosen in browse mode that would end the window, so the test closes it before
    // `parent` goes.
    shown->close();
}

}  // namespace
