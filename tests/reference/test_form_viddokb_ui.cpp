/*
 * Tests ViddokbWindow through real clicks and keys, on top of a form_viddokb that holds the state.
 * Each test initialises the form, builds the window over it, and waits until it is exposed before
 * sending input. The widgets have to mirror the form: fields, grid and button captions change when
 * an edit begins and return when it ends. The picker is answered by a function put in place of its
 * modal run.
 */
#include "reference/form_viddokb_ui.h"

#include "reference_fixture.h"
#include "shell/services/menu_lock.h"
#include "ui/grids/cursor_model.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Two kinds stored as 21, 01: grid row 1 is "01", whereas the picker, sorted by code, has "01" in
// row 0.
class DocumentKindsWindow : public test::ReferenceBooks {
protected:
    void SetUp() override {
        ReferenceBooks::SetUp();
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "21"},
                                            {"viddok", "ПП"},
                                            {"imdok", "Платежное поручение"},
                                            {"prefix", "ПП-"}}));
        ASSERT_TRUE(db->insert(u"viddokb",
                               {{"kod", "01"}, {"viddok", "ПКО"}, {"imdok", "Приходный ордер"}}));
    }
    shell::Blokirovka menu;
};

TEST_F(DocumentKindsWindow, AChangeEnablesTheFieldsAndEscOrTheCloseBoxEndsIt) {
    form_viddokb form(*session, menu);
    form.Init();
    ViddokbWindow window(form, *db);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Типы документов");
    auto* rows = qobject_cast<grids::CursorModel*>(window.grdViddok->model());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->totalRows(), 2);
    EXPECT_FALSE(window.txtKod->isEnabled());
    EXPECT_EQ(window.cmdNew->text(), " Добавить");
    rows->text(1, 0);
    window.grdViddok->selectRow(1);
    // Ctrl+M must do the same as the change button.
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(form.state(), form_viddokb::State::Changing);
    EXPECT_EQ(window.txtKod->text(), "01");
    EXPECT_TRUE(window.txtImdok->isEnabled());
    // With the grid disabled the selection cannot wander off the kind while its fields are being
    // edited.
    EXPECT_FALSE(window.grdViddok->isEnabled());
    EXPECT_FALSE(window.cmdChange->isEnabled());
    // The two buttons keep their places but change their meaning with the state, so the captions
    // have to follow.
    EXPECT_EQ(window.cmdNew->text(), "Сохранить");
    EXPECT_EQ(window.cmdDelete->text(), "Отменить");
    // Esc during an edit ends the edit alone; the window has to stay open.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(form.state(), form_viddokb::State::Browsing);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.txtKod->text().isEmpty());
    EXPECT_FALSE(window.txtKod->isEnabled());
    EXPECT_EQ(window.grdViddok->currentIndex().row(), 1);  // the list stays on the kind

    window.cmdChange->click();
    answers.expect("Завершите процесс редактирования");
    window.cmdExit->click();
    EXPECT_TRUE(window.isVisible());
    // Unlike the exit button, the close box is obeyed in the middle of an edit. It also has to
    // drop the edit and unlock the menu.
    window.close();  // the close box
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(menu.locked());
    // The row it held is free again.
    form_viddokb other(*session, menu);
    other.Init();
    other.cmdChange();
    EXPECT_EQ(other.state(), form_viddokb::State::Changing);
}

// A name pasted longer than a kind keeps is refused whole: the box kept its start and the kind
// was saved with its name cut.
TEST_F(DocumentKindsWindow, ANamePastedLongerThanTheKindKeepsIsRefusedWhole) {
    form_viddokb form(*session, menu);
    form.Init();
    ViddokbWindow window(form, *db);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grdViddok->selectRow(0);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(form.state(), form_viddokb::State::Changing);
    // Emptied first, so that whatever stands in the box afterwards came from the paste.
    window.txtImdok->clear();
    // One character over the limit of 60. The box must stay empty rather than take the first 60.
    QApplication::clipboard()->setText(QString(61, u'ж'));
    QTest::keyClick(window.txtImdok, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.txtImdok->text(), "");
    // Exactly 60 characters still fit, which fixes the limit from the other side.
    QApplication::clipboard()->setText(QString(60, u'ж'));
    QTest::keyClick(window.txtImdok, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.txtImdok->text(), QString(60, u'ж'));
}

TEST_F(DocumentKindsWindow, TheCodeOfANewKindTakesDigitsWhereverItIsClickedAndNoLetters) {
    form_viddokb form(*session, menu);
    form.Init();
    ViddokbWindow window(form, *db);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.cmdNew->click();
    ASSERT_TRUE(window.txtKod->isEnabled());
    // The click lands four pixels from the right edge, far from where the text begins; the digits
    // typed next must still form the code from its start.
    QTest::mouseClick(window.txtKod, Qt::LeftButton, {},
                      QPoint(window.txtKod->width() - 4, window.txtKod->height() / 2));
    // The middle character is a lowercase letter, not a digit. It is dropped without stopping the
    // input, so "0l7" leaves "07".
    QTest::keyClicks(window.txtKod, "0l7");
    EXPECT_EQ(window.txtKod->text(), "07");
}

TEST_F(DocumentKindsWindow, F1InALinkedFieldPicksAKindByCodeStartingOnTheFieldsOwn) {
    form_viddokb form(*session, menu);
    form.Init();
    ViddokbWindow window(form, *db);
    QStringList offered;
    int startRow = -1;
    // Stands in for the modal run, which would otherwise wait for a user. It notes what is
    // offered, picks the first row and returns Accepted, as if the choice had been confirmed.
    window.execDialog = [&](QDialog& picker) {
        auto* list = picker.findChild<QTableView*>();
        EXPECT_TRUE(list);
        for (int r = 0; list && r < list->model()->rowCount(); ++r) {
            offered << list->model()->index(r, 0).data().toString();
        }
        // Read before the selection is moved below; afterwards it would give 0 whatever row the
        // picker had started on.
        startRow = list ? list->currentIndex().row() : -1;
        list->setCurrentIndex(list->model()->index(0, 0));
        return int(QDialog::Accepted);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.cmdNew->click();
    // The field's own code decides the starting row: "21" is row 1 of 01, 21. Choosing row 0 must
    // then replace it with "01".
    window.txtDopkod[1]->setText("21");
    window.txtDopkod[1]->setFocus();
    QTest::keyClick(window.txtDopkod[1], Qt::Key_F1);
    EXPECT_EQ(offered, QStringList({"01", "21"}));
    EXPECT_EQ(startRow, 1);
    EXPECT_EQ(window.txtDopkod[1]->text(), "01");
}

}  // namespace
