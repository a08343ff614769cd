/*
 * Runs the payment dialog through the form registry with real key presses, to cover what the boxes
 * accept before the form sees a value. The handler passed to registerForms fills the dialog and
 * clicks its create button; the test then reads RP_ViplateList. Expected messages are queued
 * inside the handler, just before the action that raises them.
 */
#include "parentalfees/payments/form_rod_plata_edit_oplata_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class OplataWindows : public test::ShellDatabase {
protected:
    // The child's stay has an empty end date and began in January, so it covers the June month in
    // which the payments are made.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 6, 14));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко', 5);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1);
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(OplataWindows, ARefundTypedWithWrongInput) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<EditOplataDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Создание: Оплата...");
        EXPECT_EQ(w->m_Month->text(), "Июня 2024г.");
        EXPECT_EQ(w->m_Grup->m_ComboBox->currentText(), "Солнышко");
        EXPECT_EQ(w->m_Deti->m_ComboBox->currentText(), "Иванов Пётр Ильич");
        EXPECT_FALSE(w->m_Grup->m_ComboBox->isEnabled());
        w->m_Day->selectAll();
        // The letter is dropped on the way in, leaving 31, which June does not have. selectAll()
        // beforehand makes the keys replace the day already shown.
        QTest::keyClicks(w->m_Day, "3a1");
        answers.expect("Дня 31 в этом месяце нет: оплата датирована 30.06.2024.");
        // Qt emits editingFinished on Enter or loss of focus, and keyClicks causes neither, so it
        // is emitted by hand to start the day check.
        emit w->m_Day->editingFinished();
        EXPECT_EQ(w->m_Day->text(), "30");
        w->m_Summa->selectAll();
        // The "x" and the third decimal are not taken, so "x-120,505" leaves "-120,50", stored as
        // -120.50.
        QTest::keyClicks(w->m_Summa, "x-120,505");
        EXPECT_EQ(w->m_Summa->text(), "-120,50");
        w->m_Vozvrat->setChecked(true);
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/oplata.png");
        }
        w->m_Create->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_edit_oplata", {false, QDate(2024, 6, 10), 1, 1}));
    auto row = db->query(u"SELECT ID, Summa, Data, Tip, ID_Nachisl FROM RP_ViplateList");
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ(session->pub.G_Return, (*row)[0][0].integer());
    EXPECT_EQ((*row)[0][1].money(), *Money::parse(u"-120.50"));
    EXPECT_EQ((*row)[0][2].text(), "2024-06-30");
    EXPECT_EQ((*row)[0][3].text(), "в");
    EXPECT_EQ((*row)[0][4].integer(), -1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(OplataWindows, ASignOrASeparatorAloneIsRefusedAsNoAmount) {
    // The box takes any sign and zero, but a minus or a comma with no digit is no amount: it
    // is refused with the words of every amount box, where it was refused without a word.
    for (const char* typed : {"-", ",", ".", "-,"}) {
        SCOPED_TRACE(typed);
        // Registered anew in each pass because the handler holds typed by reference, and that
        // variable lasts for one pass only.
        registerForms(forms, *session, main, [&](QDialog& d) {
            auto* w = qobject_cast<EditOplataDialog*>(&d);
            EXPECT_TRUE(w);
            if (!w) {
                return 0;
            }
            w->m_Summa->selectAll();
            QTest::keyClicks(w->m_Summa, typed);
            // The box lets the lone sign stand, so the refusal has to come from the create button.
            EXPECT_EQ(w->m_Summa->text(), typed);
            answers.expect(QStringLiteral("«%1» - не число").arg(typed));
            w->m_Create->click();
            return w->result();
        });
        // True although nothing is stored: the result does not tell whether a payment was saved,
        // hence the row count.
        EXPECT_TRUE(forms.open("form_rod_plata_edit_oplata", {false, QDate(2024, 6, 10), 1, 1}));
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList")->integer(), 0);
        EXPECT_TRUE(answers.finished());
    }
}

}  // namespace
