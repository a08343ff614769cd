/*
 * Checks the colour window on screen: its samples, its buttons and its position over the main
 * window. A button asks for a colour, the scripted answer supplies it, and the matching sample box
 * is repainted. The parameters change only when OK is clicked. The position tests use a main
 * window of known size, so the expected edges can be computed.
 */
#include "ui/grids/form_set_grid_color_ui.h"

#include "ui/controls/control_palette_ui.h"
#include "ui/grids/grids_test.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vorn;
using namespace vorn::grids;

namespace {

class GridColourWindow : public test::GridFixture {
protected:
    // The main window has to be shown at a fixed size before a dialog opens, because dialogs are
    // placed inside its area.
    void SetUp() override {
        GridFixture::SetUp();
        main.resize(1280, 900);
        main.move(0, 0);
        main.show();
    }

    // The base colour of the palette is the background of the box, which is how a sample shows its
    // colour.
    QColor sample(QDialog& d, const char* name) {
        return d.findChild<QLineEdit*>(name)->palette().color(QPalette::Base);
    }
    void click(QDialog& d, const char* name) {
        auto* b = d.findChild<QAbstractButton*>(name);
        // Ends only this helper if the button is missing; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(b) << name;
        b->click();
    }

    QWidget main;
    test::ScriptedAnswers answers;
};

TEST_F(GridColourWindow, SamplesRepaintAndOnlyOkStores) {
    form_set_grid_color form(admParameters, ui);
    GridColourDialog dialog(form, {}, {}, &main);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "  Настройка цветов таблицы");
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtColorGr3")->text(), "  цвет 3-й типовой группы");
    EXPECT_EQ(sample(dialog, "txtBackColor"), QColor(240, 246, 240));
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdOk")->hasFocus() ||
                dialog.focusWidget() == dialog.findChild<QPushButton*>("cmdOk"));

    // Queued before the click, since the colour is asked for while the click is being handled.
    answers.answerColor(ui::Rgb{1, 2, 3});
    click(dialog, "cmdColorSel");
    EXPECT_EQ(sample(dialog, "txtColorSel"), QColor(1, 2, 3));
    // Going back to the default asks for no colour, so no answer is queued for it.
    click(dialog, "cmdGetDefaultColorSel");
    EXPECT_EQ(sample(dialog, "txtColorSel"), QColor(0, 175, 200));
    // Paints one more sample just before Esc, so that there is a change to lose. The parameter
    // must keep its default.
    answers.answerColor(ui::Rgb{9, 9, 9});
    click(dialog, "cmdLockColor");
    // Esc: nothing is stored.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(form.m_return_value);
    EXPECT_EQ(admParameters.SelectParameter("grd_lockcolor"),
              QString::number(GridPalette::defaults().lock_color.value));

    // The same change again on a new form, this time ended by OK, so the button is the difference
    // between the two outcomes.
    form_set_grid_color again(admParameters, ui);
    GridColourDialog second(again, {}, {}, &main);
    second.show();
    answers.answerColor(ui::Rgb{9, 9, 9});
    click(second, "cmdLockColor");
    click(second, "cmdOk");
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_TRUE(again.m_return_value);
    EXPECT_EQ(admParameters.SelectParameter("grd_lockcolor"),
              QString::number(ColourNumber::fromRgb(9, 9, 9).value));
}

TEST_F(GridColourWindow, OpensNinetyLeftAndSeventyAboveItsPointInsideTheMainWindow) {
    form_set_grid_color form(admParameters, ui);
    // 50 - 90 and 30 - 70 are both negative, so the window lands in the corner of the main window.
    GridColourDialog near(form, 50, 30, &main);
    near.show();
    EXPECT_EQ(near.pos(), main.mapToGlobal(QPoint(0, 0)));
    GridColourDialog right(form, 1270, 400, &main);
    right.show();
    // In Qt `right()` is the last pixel inside the frame, hence the + 1 to get the edge. The edge
    // must be 7 pixels short of the width of 1280, whatever the width of the dialog.
    EXPECT_EQ(right.frameGeometry().right() + 1, main.mapToGlobal(QPoint(1280 - 7, 0)).x());
    // The height is not limited here: 400 - 70 = 330.
    EXPECT_EQ(right.pos().y(), main.mapToGlobal(QPoint(0, 330)).y());
}

}  // namespace
