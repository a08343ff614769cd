/*
 * Drives the accrual window through its real widgets against a seeded database, then reads the
 * tables back to see what was stored. The callback given to registerForms receives the dialog that
 * forms.open creates, plays the user on it and returns its result. Messages the window is going to
 * show are queued in the fixture's answers before the click or focus change that raises them, and
 * finished() at the end confirms that none is left over. One test takes a single accrual from
 * wrong input to a saved row, the other presses Enter in the figures and cancels.
 */
#include "parentalfees/accruals/form_rod_plata_nachisl_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Group 1 with a Monday-to-Friday schedule, a monthly tariff of 2000.00 and two children in
// June 2024 (20 working days), and its attendance sheet; a posted accrual of group 2.
class AccrualWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 6, 14));
        // The figures are chosen so that the two children differ in every step: coefficient 1 with
        // 10 days attended against 0.5 with 20. Both then weigh 10 days, which makes the division
        // by total further on come out even. The organisation is 5 in the groups and children, as
        // in the session above.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, D_PN, D_VT, D_SR, D_CHT, D_PT) VALUES
                (1, 'Пятидневка', 10, 10, 10, 10, 10);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1), (2, 'Половина', 0.5);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'Солнышко', 5, 1),
                (2, 'Ромашка', 5, 1);
            INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES (1, '2024-01-01', 2000, 'м');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Петрова', 'Анна', 'Олеговна', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-01-10', '', 2, 1, 2);
            INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (5, 1, '2024-06-01');
            INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES (5, 1, 10, 100),
                (5, 2, 20, 200);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES (7, 2, '2024-06-01', 12);
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(AccrualWindows, AnAccrualTypedWithWrongInputAndSaved) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<NachislDialog*>(&d);
        // The callback returns int, so a fatal ASSERT_ cannot be used in it; a non-fatal check and
        // an early return take its place.
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->show();
        w->activateWindow();
        // Later steps depend on focus moving between boxes, and Qt delivers focus changes only
        // within an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->m_Title->text(), "Ведомость расчётов род. платы за июнь :");
        EXPECT_EQ(w->m_Save->text(), "Сохранить");
        EXPECT_EQ(w->m_Grup->count(), 1);  // Ромашка has its accrual
        // With no group chosen yet the click is refused, and the box goes back to unchecked.
        answers.expect("Выберите группу");
        w->m_UsePosech->click();
        EXPECT_FALSE(w->m_UsePosech->isChecked());
        w->m_Grup->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        emit w->m_Grup->activated(0);
        EXPECT_EQ(w->m_Day->text(), "20");
        EXPECT_EQ(w->m_Tip->currentText(), "месячная");
        EXPECT_EQ(w->m_TarifLabel->text(), "Тариф:");
        EXPECT_EQ(w->m_Tarif->text(), "2000.00");
        EXPECT_EQ(w->m_List->rowCount(), 2);
        // Half of the 2000.00 tariff, by the second child's coefficient; with the first child's
        // full 2000.00 the total is 3000.00.
        EXPECT_EQ(w->m_List->item(1, 4)->text(), "1000.00");
        EXPECT_EQ(w->m_Itog->text(), "3000.00");
        EXPECT_TRUE(w->m_Itog->isReadOnly());
        // The rate takes no letters and no third decimal.
        w->m_Tarif->setFocus();
        w->m_Tarif->selectAll();
        // Typed key by key because setText would bypass the input filter of the box.
        QTest::keyClicks(w->m_Tarif, "3z000.505");
        EXPECT_EQ(w->m_Tarif->text(), "3000.50");
        answers.expect("Пересчитать сумму у всех детей согласно новому тарифу ?", ui::kAnswerYes);
        // Leaving the rate box ends its editing and raises the question; the yes answer reprices
        // the rows already in the list.
        w->m_Day->setFocus();
        EXPECT_EQ(w->m_List->item(0, 4)->text(), "3000.50");
        // The days of the sheet.
        w->m_UsePosech->click();
        EXPECT_TRUE(w->m_UsePosech->isChecked());
        EXPECT_EQ(w->m_List->item(0, 2)->text(), "10");
        // 3000.50 × 10 attended days / 20 working days.
        EXPECT_EQ(w->m_List->item(0, 4)->text(), "1500.25");
        // "Из итоговой суммы": the total is typed, the rate shows the price.
        w->m_Tip->setCurrentIndex(3);
        emit w->m_Tip->activated(3);
        EXPECT_EQ(w->m_TarifLabel->text(), "Цена одного дня:");
        EXPECT_FALSE(w->m_Tarif->isEnabled());
        EXPECT_FALSE(w->m_Itog->isReadOnly());
        w->m_Itog->setFocus();
        w->m_Itog->selectAll();
        QTest::keyClicks(w->m_Itog, "-2000");
        EXPECT_EQ(w->m_Itog->text(), "2000");
        EXPECT_EQ(w->m_Tarif->text(), "100.00");  // 2000 / (10 × 1 + 20 × 0.5)
        // 100.00 × 20 days × 0.5.
        EXPECT_EQ(w->m_List->item(1, 4)->text(), "1000.00");
        // The variable's value is used as the folder for the picture; without it the test leaves
        // no file.
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/accrual.png");
        }
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_nachisl"));
    auto head = db->query(u"SELECT ID, ID_Posech, Summa, Tip FROM RP_Nachisl WHERE ID_Grup = 1");
    ASSERT_EQ(head->size(), 1u);
    EXPECT_EQ(session->pub.G_Return, (*head)[0][0].integer());
    EXPECT_EQ((*head)[0][1].integer(), 5);
    // In this mode the header row keeps the derived price of one day, not the typed total of 2000.
    EXPECT_EQ((*head)[0][2].money(), Money::fromWhole(100));
    EXPECT_EQ((*head)[0][3].text(), "И");
    // Saving an accrual that used the sheet also dates the sheet, with the session's current date
    // set in SetUp.
    EXPECT_EQ(db->scalar(u"SELECT DateOtr FROM RP_Posech")->text(), "2024-06-14");
    EXPECT_TRUE(answers.finished());

    // A posted accrual does not open.
    int opened = 0;
    registerForms(forms, *session, main, [&](QDialog&) { return ++opened; });
    ASSERT_TRUE(forms.open("form_rod_plata_nachisl", {7}));
    // open still reports success for the posted accrual, so the untouched counter is what shows
    // that no dialog was run.
    EXPECT_EQ(opened, 0);
}

// Enter ends the typing of a figure of the month or of the total; it opens no list of children
// and neither saves nor closes the accrual.
TEST_F(AccrualWindows, EnterInTheFiguresRunsNoCommand) {
    QStringList opened;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<NachislDialog*>(&d);
        if (!w) {
            // Any dialog other than the accrual window is recorded by title and closed with 0, so
            // a list of children opened by Enter would show up in the final comparison.
            opened << d.windowTitle();
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->m_Grup->setCurrentIndex(0);
        emit w->m_Grup->activated(0);
        for (const char* box : {"m_Day", "m_Clock", "m_Itog"}) {
            opened << test::pressEnterInBoxes(*w, {box});
        }
        // Checked before Cancel, since afterwards a window closed by Enter could not be told from
        // one closed by the button.
        EXPECT_TRUE(w->isVisible());
        w->m_Cancel->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_nachisl"));
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    // The fixture gives group 1 no accrual, so a single row here would mean that Enter had saved
    // one.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Nachisl WHERE ID_Grup = 1")->integer(), 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
