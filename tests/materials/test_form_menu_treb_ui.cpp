// The windows of the menu requisitions: the registry shows its rows, totals and the post
// button's face and follows a change of the current row; the editor refuses a wrongly typed
// quantity and an amount past its box, keeps its amounts in step and shows the item list only
// with the product box.

#include "materials/movement/form_menu_treb_ui.h"
#include "menu_fixture.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace vorn::materials {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class MenuWindows : public test::MenuDatabase {
protected:
    void SetUp() override {
        MenuDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }
    test::ScriptedAnswers answers;
};

TEST_F(MenuWindows, TheRegistryShowsItsRowsAndThePostButtonFollowsTheRow) {
    const std::int64_t counter = posting(QDate(kYear, 3, 2));
    requisition({"1",
                 QDate(kYear, 3, 2),
                 20,
                 {{"105020000001", 10, 450}, {"105020000002", 0.25, 120.5}},
                 kOrg,
                 counter,
                 0,
                 0,
                 "Завтрак и обед"});
    const std::int64_t second =
        requisition({"2", QDate(kYear, 3, 4), 0, {{"105020000003", 1.1235, 30}}});
    form_menu_treb form(*session, {}, {});
    MenuTrebWindow window(form, *session);
    ASSERT_EQ(window.grdList->rowCount(), 2);
    EXPECT_EQ(window.grdList->item(0, 0)->text(), "да");
    EXPECT_EQ(window.grdList->item(0, 3)->text(), "28,5250");
    EXPECT_EQ(window.grdList->item(1, 3)->text(), "");
    EXPECT_EQ(window.txtSum->text(), "600,50");
    EXPECT_EQ(window.grdLines->rowCount(), 2);
    EXPECT_EQ(window.cmdPost->toolTip(), "Откатить");
    shoot(window, "form_menu_treb");
    // The date boxes and "Сумма" show their whole text, also where the window has only the
    // room its bar needs (before, the bar was short of room at the window's own size:
    // "31.03.2026" read "1.03.2026", and a month's total lost its first digits).
    ASSERT_TRUE(db->insert(
        u"MenuDokumAtrib",
        {{"ID_Menu", second}, {"ID_Kod", "105020000003"}, {"Kol", 1}, {"Cena", 987654321098.76}}));
    window.m_updatetable();
    ASSERT_EQ(window.txtSum->text(), "987654321699,26");
    window.show();
    QTest::qWaitForWindowExposed(&window);
    // At the size it opens with, nothing of the bar is squeezed or laid over another.
    EXPECT_LE(window.layout()->minimumSize().width(), window.width());
    window.resize(window.layout()->minimumSize().width(), window.height());
    QApplication::processEvents();
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             window.txtFrom->BASE_TEXT1, window.txtTo->BASE_TEXT1, window.txtSum}) {
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int room =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width();
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text()))
            << box->text().toStdString();
    }
    ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokumAtrib WHERE Cena > 1000000"));
    window.m_updatetable();
    window.grdList->setCurrentCell(1, 0);
    EXPECT_EQ(window.cmdPost->toolTip(), "Провести");
    ASSERT_EQ(window.grdLines->rowCount(), 1);
    EXPECT_EQ(window.grdLines->item(0, 2)->text(), "1,1235");
}

TEST_F(MenuWindows, TheEditorRefusesAWrongQuantityAndKeepsItsAmountsInStep) {
    const std::int64_t id = requisition({"1", QDate(kYear, 3, 2), 10, {{"105020000002", 3, 100}}});
    form_menu_add_dokum form(*session, id);
    MenuAddDokumDialog dialog(form, *session, {});
    dialog.show();
    QTest::qWaitForWindowExposed(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Редактирование документа меню - раскладки");
    EXPECT_EQ(dialog.cmdCreate->text(), "Закрыть");
    EXPECT_FALSE(dialog.cmdCancel->isVisible());
    EXPECT_EQ(dialog.txtSum->money(), Money::fromUnits(10000));  // as stored, at 33.33 a unit
    EXPECT_EQ(dialog.txtPrice->money(), Money::fromUnits(3333));
    EXPECT_EQ(dialog.txtCost->text(), "100,00 / 10 = 10,0000");
    EXPECT_FALSE(dialog.cmdChange->isEnabled());

    // More decimals than the box keeps: refused, nothing changes.
    dialog.txtKol->setFocus();
    dialog.txtKol->setText("1,12345");
    answers.expect("1,12345");
    EXPECT_FALSE(dialog.txtKol->take());
    EXPECT_EQ(form.kol, MenuQuantity::fromUnits(30000));
    dialog.txtKol->setText("2,5");
    emit dialog.txtKol->editingFinished();
    EXPECT_EQ(form.kol, MenuQuantity::fromUnits(25000));
    EXPECT_EQ(dialog.txtSum->money(), Money::fromUnits(8333));  // 33.33 times 2.5
    EXPECT_TRUE(dialog.cmdChange->isEnabled());
    dialog.txtSum->setText("abc");
    answers.expect("abc");
    EXPECT_FALSE(dialog.txtSum->take());

    // A price whose sum the box cannot show: refused, the boxes as they were, the focus kept.
    dialog.txtPrice->setFocus();
    dialog.txtPrice->setText("999 999 999 999,99");
    answers.expect("Сумма не помещается в поле");
    emit dialog.txtPrice->editingFinished();
    EXPECT_EQ(dialog.txtPrice->money(), Money::fromUnits(3333));
    EXPECT_EQ(dialog.txtSum->money(), Money::fromUnits(8333));
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtPrice);

    // The item list is there while the product box has the focus.
    dialog.txtProduct->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grdItems->isVisible());
    dialog.txtProduct->selectAll();
    QTest::keyClicks(dialog.txtProduct, "105020000003");
    EXPECT_EQ(dialog.grdItems->currentRow(), 2);
    shoot(dialog, "form_menu_add_dokum");
    dialog.txtNote->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.grdItems->isVisible());
    EXPECT_EQ(dialog.txtProduct->text(), "Мука");
    EXPECT_TRUE(dialog.lblUnit->text().startsWith("кг     (Остаток: 0 )"));
    // A day past its month is put right in the box, and the user is told.
    dialog.txtDate->m_Edit->m_Date->setText("31.02.2024");
    answers.expect("Такой даты нет: 31.02.2024");
    EXPECT_EQ(dialog.txtDate->m_getdata(), QDate(2024, 2, 29));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(dialog.txtDate->m_Edit->m_Date->text(), "29.02.2024");
    dialog.txtDate->m_setdata(QDate(kYear, 3, 2));
    // A note longer than the box holds is not pasted cut short.
    dialog.txtNote->setText("Примечание");
    dialog.txtNote->end(false);
    QApplication::clipboard()->setText(QString(250, QChar(u'я')));
    QTest::keyClick(dialog.txtNote, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.txtNote->text(), "Примечание");
    dialog.txtNote->clear();
    dialog.cmdChange->click();
    EXPECT_EQ(count("MenuDokumAtrib", "ID_Kod = '105020000003' AND Kol = 2.5 AND Cena = 83.33"), 1);
    dialog.cmdCreate->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.finished());
}

// A product made in the item card from the editor: the list, read again, stands on it, as
// the product box does (before, the list stayed on its first row).
TEST_F(MenuWindows, AProductMadeInTheCardIsCurrentInTheList) {
    form_menu_add_dokum form(*session);
    MenuAddDokumDialog dialog(form, *session, [this] {
        product("105020000004", "Сахар", "кг");
        return QStringLiteral("105020000004");
    });
    dialog.show();
    QTest::qWaitForWindowExposed(&dialog);
    ASSERT_EQ(dialog.grdItems->currentRow(), 0);
    dialog.findChild<QPushButton*>("cmdNewItem")->click();
    QApplication::processEvents();
    ASSERT_EQ(dialog.grdItems->rowCount(), 4);
    EXPECT_EQ(dialog.txtProduct->text(), "Сахар");
    EXPECT_EQ(form.items()[size_t(form.currentItem())].kod, "105020000004");
    EXPECT_EQ(dialog.grdItems->currentRow(), form.currentItem());
    EXPECT_EQ(dialog.grdItems->item(dialog.grdItems->currentRow(), 0)->text(), "105020000004");
}

// The editor taken down while one of its boxes still holds the focus, as after "Создать" when
// the desktop has not yet given the activation back to the registry: the box's going clears
// the focus while the window is half taken down. Before, the item list's watch of the focus
// ran then over the list already gone, and the program fell. The editor sits inside a host
// window here, so that its own going does not move the focus first.
TEST_F(MenuWindows, TheEditorGoesWhileOneOfItsBoxesHoldsTheFocus) {
    const std::int64_t id = requisition({"1", QDate(kYear, 3, 2), 10, {{"105020000002", 3, 100}}});
    form_menu_add_dokum form(*session, id);
    for (const char* box : {"txtProduct", "cmdCreate", "txtNote"}) {
        QWidget host;
        auto* dialog = new MenuAddDokumDialog(form, *session, {}, &host);
        dialog->setWindowFlags(Qt::Widget);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        auto* focused = dialog->findChild<QWidget*>(box);
        ASSERT_TRUE(focused);
        focused->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focused) << box;
        delete dialog;
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << box;
    }
}

}  // namespace
}  // namespace vorn::materials
