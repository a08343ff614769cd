/*
 * Tests the real windows of the powers of attorney, from the list to the editor and its goods and
 * passport windows, by typing and clicking in them and then reading the database. Each of the
 * three editing windows is built on a form object that a test opens first, so the checks look both
 * at the controls and at the form or table behind them. Expected messages are queued before the
 * click that raises them. Where dialogs are run through a function that a test passes in, the test
 * can note them and close them at once instead of waiting for a user.
 */
#include "treasury/attorney/form_doverennosti_all_ui.h"

#include "attorney_fixture.h"
#include "impossible_dates.h"
#include "reference/screenshot_ui.h"
#include "shell/app/orgrefresh_ui.h"
#include "treasury/attorney/form_doverennost2_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::treasury {
namespace {

class AttorneyWindows : public test::AttorneyDatabase {
protected:
    test::ScriptedAnswers answers;
};

TEST_F(AttorneyWindows, TheListShowsItsButtonsAndClosesOnEsc) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    attorney("000001", QDate(2024, 3, 4), ivanov, counterparty("ООО \"Ромашка\""));
    attorney("000002", QDate(2024, 3, 9), ivanov, counterparty("АО Лютик"));
    QStringList opened;
    auto* w = new DoverennostiWindow(*session, [&opened](std::int64_t id, int mode, bool copy) {
        opened << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(copy);
        // An empty result tells the list that the editor saved nothing.
        return std::optional<int>();
    });
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself on closing, so a plain pointer would be left dangling; this one
    // turns null and can still be asked.
    QPointer<DoverennostiWindow> alive(w);
    w->show();
    // The buttons count as visible only while their window is shown, so the window has to be up
    // before they are checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), " Доверенности");
    EXPECT_FALSE(w->isModal());
    auto* panel = w->m_grid_panel1;
    using B = panels::GridPanelState::Button;
    QStringList shown;
    // Save is asked for along with the others and must be missing from the result: six buttons are
    // tried and five are shown.
    for (B b : {B::Add, B::Edit, B::Copy, B::Report, B::Save, B::Delete}) {
        if (panel->button(b)->isVisible()) {
            shown << panel->button(b)->text();
        }
    }
    EXPECT_EQ(shown,
              QStringList({" Добавить", " Редактировать", " Копировать", " Печать", " Удалить"}));
    EXPECT_EQ(panel->m_Grild->model()->rowCount(), 2);
    test::shoot(*w, "doverennosti_all.png");
    QTest::mouseClick(panel->button(B::Add), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"-1 0 0"}));
    QTest::keyClick(w, Qt::Key_Escape);
    // The deletion is posted and not done on the spot, so the pending events are run before the
    // pointer is looked at.
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull()) << "Esc presses Отмена";
}

TEST_F(AttorneyWindows, TheEditorAndItsTwoWindows) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    // The name in its dative form is stored beforehand; the passport window must show this text
    // near the end of the test.
    ASSERT_TRUE(db->insert(u"doveren_passport3", {{"id_sotr", ivanov},
                                                  {"dolgnost", "кладовщик"},
                                                  {"padej_datel", "Иванову Ивану Ивановичу"}}));
    // These three units are the whole book, and the counts below rest on that: 3 entries at first,
    // then 2 once "шт" is deleted.
    for (const char* unit : {"шт", "пачка", "кг"}) {
        ASSERT_TRUE(db->insert(u"edizm", {{"im", unit}}));
    }
    const auto id = attorney("000003", QDate(2024, 3, 4), ivanov, counterparty("ООО Ромашка"));
    ASSERT_TRUE(
        db->update(u"doveren3", {{"na_poluchenie", "склада ООО Ромашка"}}, u"id = ?", {id}));
    line(id, "Бумага офисная А4", 2.5, "пачка");
    // No unit is given, and the line comes out with "шт"; the step with the deleted unit further
    // down relies on it.
    line(id, "Тонер", 3);
    form_doverennost2 form(*session);
    form.open(id, 1);
    // Set on the form before the window is built, so the window has to show this text and not
    // replace it while it fills its boxes.
    form.txtVidana = "Иванову И. И.";
    Doverennost2Dialog editor(form, *session, nullptr, [](QDialog& d) { return d.exec(); });
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.windowTitle(), "Редактирование: Доверенность");
    EXPECT_EQ(editor.txtNomer_dover->text(), "000003");
    EXPECT_EQ(editor.txtVidana->text(), "Иванову И. И.") << "the stored text, not the reaction's";
    EXPECT_EQ(editor.txtNa_poluchenie->text(), "склада ООО Ромашка");
    EXPECT_EQ(editor.M_grid_panel1->m_Grild->model()->rowCount(), 2);
    // The dates in the date panels, shown in words while the boxes are left.
    EXPECT_EQ(editor.M_date_panel2->m_getdata(), QDate(2024, 3, 4));
    // Panel 1 stands ten days after the 4 March of panel 2. Panel 3 has no date, which reads back
    // as a null QDate.
    EXPECT_EQ(editor.M_date_panel1->m_getdata(), QDate(2024, 3, 14));
    EXPECT_EQ(editor.M_date_panel3->m_getdata(), QDate());
    EXPECT_EQ(editor.M_date_panel2->m_Date->text(), "04 Марта 2024");
    test::shoot(editor, "doverennost2.png");

    // Leaving the number pads it.
    editor.txtNomer_dover->setText("17");
    // setText does not raise this signal, so it is emitted by hand, as if the box had been left.
    // "17" is then filled with zeros on the left to six digits.
    emit editor.txtNomer_dover->editingFinished();
    EXPECT_EQ(editor.txtNomer_dover->text(), "000017");
    // The close box cancels: the edited power of attorney keeps its lines and its header.
    editor.reject();
    // A cancelled edit still answers with the id of its row, not with an empty result.
    EXPECT_EQ(editor.result(), std::optional<int>(int(id)));
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {id}), 2);
    // The box read 000017 when the window was cancelled; finding 000003 in the table shows that
    // the new number was not written.
    EXPECT_EQ(count("SELECT count(*) FROM doveren3 WHERE Nomer_dover = '000003'"), 1);

    form_doverennost_naim goods(*db, session->ui());
    // The editor's form is still loaded after the cancel, and its lines supply the id of the goods
    // line to open.
    goods.open(form.lines()[0].id, 1, id);
    DoverennostNaimDialog goodsWindow(goods, *session);
    goodsWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&goodsWindow));
    EXPECT_EQ(goodsWindow.M_slovar_panel1->m_ComboBox->currentText(), "пачка")
        << "a unit of the book";
    EXPECT_EQ(goodsWindow.M_slovar_panel1->m_ComboBox->count(), 3);
    EXPECT_TRUE(goodsWindow.M_slovar_panel1->m_Button1->isVisible()) << "the clear button";
    // The stored 2.5 is shown with all three decimals.
    EXPECT_EQ(goodsWindow.kol_vo->text(), "2.500");
    test::shoot(goodsWindow, "doverennost_naim.png");
    // Above the limit of 999 999.999, so the save must stop with the message and leave saved()
    // false.
    goodsWindow.kol_vo->setText("1234567");
    answers.expect("Количество указывается числом до 999 999.999");
    goodsWindow.cmdSave->click();
    EXPECT_FALSE(goods.saved()) << "a quantity it cannot take is refused, not cut";
    // The comma is accepted as the decimal sign. The quantity is kept in thousandths, so 7,25
    // becomes 7250 units.
    goodsWindow.kol_vo->setText("7,25");
    const int kg = goodsWindow.M_slovar_panel1->m_ComboBox->findText("кг");
    ASSERT_GE(kg, 0);
    // Raises the signal of a user's choice by hand, with the index of "кг"; a choice set from code
    // alone would not raise it.
    goodsWindow.M_slovar_panel1->m_ComboBox->activated(kg);
    goodsWindow.cmdSave->click();
    EXPECT_TRUE(goods.saved());
    // The form was not opened again, so lines() must give what the goods window has just stored
    // and not an earlier copy.
    EXPECT_EQ(form.lines()[0].kol_vo, Quantity::fromUnits(7250));
    EXPECT_EQ(form.lines()[0].ed_izm, "кг");

    // A unit that has left the book stays with its line unless another is chosen.
    form_doverennost_naim toner(*db, session->ui());
    toner.open(form.lines()[1].id, 1, id);
    ASSERT_EQ(toner.ed_izm, "шт");
    // Deleted after the goods form has read its line and before its window is built: the form now
    // holds a unit that the box cannot offer.
    ASSERT_TRUE(db->exec(u"DELETE FROM edizm WHERE im = 'шт'"));
    DoverennostNaimDialog tonerWindow(toner, *session);
    // An index of -1 means that no entry is chosen. If the box fell back to its first entry
    // instead, the save below could write a unit nobody picked.
    EXPECT_EQ(tonerWindow.M_slovar_panel1->m_ComboBox->currentIndex(), -1);
    EXPECT_EQ(tonerWindow.M_slovar_panel1->m_ComboBox->count(), 2) << "the units of the book";
    tonerWindow.cmdSave->click();
    EXPECT_EQ(form.lines()[1].ed_izm, "шт");

    // A line the database does not take: told, and the window stays open with what was typed.
    form_doverennost_naim refused(*db, session->ui());
    refused.open(form.lines()[0].id, 1, id);
    DoverennostNaimDialog refusedWindow(refused, *session);
    refusedWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&refusedWindow));
    // The trigger aborts the update inside the database, so a quantity that passes the window's
    // own checks fails only at the write.
    ASSERT_TRUE(
        db->execScript(u"CREATE TRIGGER fail_line BEFORE UPDATE ON doveren_naim3 BEGIN "
                       u"SELECT RAISE(ABORT, 'x'); END;"));
    refusedWindow.kol_vo->setText("3");
    answers.expect("");  // the error handler's message
    refusedWindow.cmdSave->click();
    // Shows that the queued message was really used up; a save that failed without a word would
    // otherwise go unnoticed.
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(refused.saved());
    EXPECT_TRUE(refusedWindow.isVisible());
    EXPECT_EQ(refusedWindow.kol_vo->text(), "3");
    // Still the 7.25 of the earlier save, not the 3 that was typed.
    EXPECT_EQ(form.lines()[0].kol_vo, Quantity::fromUnits(7250));
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER fail_line;"));

    form_doverennost_pasport passport(*db);
    passport.open(ivanov);
    DoverennostPasportDialog passportWindow(passport, *session);
    passportWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&passportWindow));
    EXPECT_EQ(passportWindow.txtPadej_datel->text(), "Иванову Ивану Ивановичу");
    passportWindow.M_date_panel1->m_setdata(QDate(2015, 6, 2));
    // One character over the limit of 254.
    passportWindow.kem_vidan->setPlainText(QString(255, QLatin1Char('Y')));
    answers.expect("\"Кем выдан\" - не более 254 символов");
    passportWindow.cmdSave->click();
    // The date typed was a good one, yet it is not stored either: one refused field stops the
    // whole save.
    EXPECT_FALSE(readPassport(*db, ivanov)->date_vidachi.isValid()) << "refused, not cut";
    EXPECT_TRUE(passportWindow.isVisible());
    const QString issued = QString(254, QLatin1Char('Y'));
    passportWindow.kem_vidan->setPlainText(issued);
    // A save the database refuses keeps the window open with what was typed.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER fail_passport BEFORE INSERT ON doveren_passport3 "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END; "
                       u"CREATE TEMP TRIGGER fail_passport2 BEFORE UPDATE ON doveren_passport3 "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    answers.expect("");  // the error handler's message
    passportWindow.cmdSave->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(passportWindow.isVisible());
    EXPECT_EQ(passportWindow.kem_vidan->toPlainText(), issued);
    // The first operand guards the second: with no row there would be nothing to dereference.
    EXPECT_FALSE(readPassport(*db, ivanov) && readPassport(*db, ivanov)->kem_vidan == issued);
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER fail_passport; DROP TRIGGER fail_passport2;"));
    // The same window saves once the triggers are gone, with nothing typed again, so a refused
    // save must leave it usable.
    passportWindow.cmdSave->click();
    EXPECT_EQ(readPassport(*db, ivanov)->kem_vidan, issued);
    EXPECT_EQ(readPassport(*db, ivanov)->date_vidachi, QDate(2015, 6, 2));
    EXPECT_EQ(passportWindow.txtPadej_datel->toolTip(),
              " Автоматически не склоняется - измените ФИО - программа запомнит ");
    test::shoot(passportWindow, "doverennost_pasport.png");
}

TEST_F(AttorneyWindows, TheDatePanelsSayADateDoesNotExist) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    const auto id = attorney("000003", QDate(2024, 3, 4), ivanov, counterparty("ООО Ромашка"));
    form_doverennost2 form(*session);
    form.open(id, 1);
    Doverennost2Dialog editor(form, *session, nullptr, [](QDialog& d) { return d.exec(); });
    // The helpers hand back a list, so a failure prints what is in it and not a bare false.
    EXPECT_EQ(test::silentOnImpossibleDates(editor, answers), QStringList());
    EXPECT_EQ(test::silentOnYearsNotUsed(editor, answers), QStringList());
    form_doverennost_pasport passport(*db);
    passport.open(ivanov);
    DoverennostPasportDialog passportWindow(passport, *session);
    EXPECT_EQ(test::silentOnImpossibleDates(passportWindow, answers), QStringList());
}

// The editor stands over the list that opened it, and its employee picker lists the
// employees under their own caption.
TEST_F(AttorneyWindows, TheEditorOpensOverTheListAndNamesItsEmployeeList) {
    employee("1", "Иванов Иван Иванович");
    QStringList shown;
    QWidget* editorParent = nullptr;
    std::function<int(QDialog&)> exec;
    // Runs a dialog without showing it: notes its title and answers Rejected. For the editor it
    // first opens the employee lookup, whose own dialog comes back into this same function, so the
    // list gets the editor's title and then the lookup's.
    exec = [&](QDialog& d) {
        shown << d.windowTitle();
        if (auto* editor = qobject_cast<Doverennost2Dialog*>(&d)) {
            editorParent = editor->parentWidget();
            editor->Cls_text_an1->Cls_text1->Base_text1->lookup(std::nullopt);
        }
        return int(QDialog::Rejected);
    };
    QWidget main;
    openDoverennosti(*session, &main, exec);
    // The list window was created inside openDoverennosti, so it is looked for among the children
    // of the main widget.
    DoverennostiWindow* list = nullptr;
    for (QWidget* w : main.findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<DoverennostiWindow*>(w)) {
            list = l;
        }
    }
    ASSERT_TRUE(list);
    QTest::mouseClick(list->m_grid_panel1->button(panels::GridPanelState::Button::Add),
                      Qt::LeftButton);
    // The parent must be the list and not the main widget, although the main widget was what
    // openDoverennosti was given.
    EXPECT_EQ(editorParent, list);
    // Stops the test on a wrong count, because shown[1] is read next.
    ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    // The caption as the lookup window shows every caption: without its leading blank.
    EXPECT_EQ(shown[1], "Список сотрудников");
    list->close();
}

// The list stays open while the toolbar chooses another organisation: it shows that one's
// powers of attorney, and no row of the former is left to be edited under the new one's
// employees of the same code.
TEST_F(AttorneyWindows, TheListFollowsAnotherOrganisationChosenUnderIt) {
    attorney("000001", QDate(2024, 3, 4), employee("1", "Иванов Иван Иванович"));
    // Organisation 6 gets a directory of its own with an employee under the same code "1", so
    // matching by code alone would mix up the two people.
    ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "04"}, {"im", "Сотрудники"}, {"c_org", 6}}));
    // lastInsertId() is the directory's id here and the new employee's id in the statement that
    // follows, so no other insert may come between them.
    ASSERT_TRUE(
        db->insert(u"analb", {{"c_an", db->lastInsertId()}, {"kodan", "1"}, {"im", "Петров"}}));
    const auto other = attorney("000007", QDate(2024, 3, 5), db->lastInsertId(), 0, 6);
    // A second row for organisation 6 makes the counts differ, 1 before and 2 after, so a list
    // that was not read again cannot pass.
    attorney("000008", QDate(2024, 3, 6), 0, 0, 6);
    QWidget main;
    openDoverennosti(*session, &main, [](QDialog&) { return int(QDialog::Rejected); });
    auto* list = main.findChild<DoverennostiWindow*>();
    ASSERT_TRUE(list);
    // The pointer is taken before the switch and used after it, so the list has to refill this
    // model and not put another in its place.
    QAbstractItemModel* rows = list->m_grid_panel1->m_Grild->model();
    EXPECT_EQ(rows->rowCount(), 1);
    // The session changes first, so that the refresh reads the rows of organisation 6.
    session->pub.m_kodorg = 6;
    shell::prog_orgrefresh({list}, list);
    ASSERT_EQ(rows->rowCount(), 2);
    // The panel has left the former organisation's row and stands on the first one stored for the
    // new one.
    EXPECT_EQ(list->m_grid_panel1->state().current().key(), other);
    list->close();
}

}  // namespace
}  // namespace vorn::treasury
