/*
 * Opens the accrual line dialog through the form registry on a seeded database and works it as a
 * user would. Each test registers a callback that receives the shown dialog, fills it, presses
 * save and hands back its result. Messages the dialog is to raise are queued in the scripted
 * answers before the click that raises them. Once the form has closed, the tests read
 * RP_NachislList to see what was or was not written.
 */
#include "parentalfees/accruals/accrual_line_editor_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class AccrualLineWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        // The session's date is what a correction gets as its DateKor, so the first test looks for
        // 2024-06-14 in the new row.
        session->odate.SetCurDate(QDate(2024, 6, 14));
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко', 5);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES (1, 1, '2024-06-01', -1);
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Day, Summa, DateKor) VALUES
                (10, 1, 1, 1, 20, 2000, '');
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(AccrualLineWindows, ACorrectionTypedWithWrongInput) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<AccrualLineDialog*>(&d);
        EXPECT_TRUE(w);
        // EXPECT_TRUE lets the callback run on, and ASSERT_TRUE cannot stand in a lambda that
        // returns a value, so a failed cast has to leave by hand.
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Корректировка начисления");
        EXPECT_FALSE(w->m_Kof->isVisibleTo(w));
        // No line is chosen yet, and that is what the save complains of. The expectation comes
        // first because the message is raised while click() is still running.
        answers.expect("Выберите строку начисления.");
        w->m_Save->click();
        w->m_Line->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit w->m_Line->activated(0);
        // With the text selected, the first accepted key replaces whatever the field held. Of
        // "x-12,555" the letter and the third decimal are dropped, which leaves "-12,55".
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, "x-12,555");
        EXPECT_EQ(w->m_Summa->text(), "-12,55");
        // An amount left empty, or a minus alone, is refused with a word and kept as typed.
        w->m_Summa->clear();
        answers.expect("Введите сумму.");
        w->m_Save->click();
        // A refused save leaves the dialog's result at 0, so the window counts as not accepted and
        // can be corrected and saved again.
        EXPECT_FALSE(w->result());
        QTest::keyClicks(w->m_Summa, "-");
        answers.expect("«-» - не число");
        w->m_Save->click();
        EXPECT_FALSE(w->result());
        EXPECT_EQ(w->m_Summa->text(), "-");
        w->m_Summa->clear();
        QTest::keyClicks(w->m_Summa, "-12,55");
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/correction.png");
        }
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_korekt"));
    auto row = db->query(u"SELECT ID, Summa, DateKor, ID_Kor FROM RP_NachislList WHERE ID <> 10");
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ(session->pub.G_Return, (*row)[0][0].integer());
    EXPECT_EQ((*row)[0][1].money(), *Money::parse(u"-12.55"));
    EXPECT_EQ((*row)[0][2].text(), "2024-06-14");
    EXPECT_EQ((*row)[0][3].integer(), 10);
    EXPECT_TRUE(answers.finished());
}

// A child's line: each of its figures refused says why, the text stays as typed and nothing
// is written; the figures typed right are stored whole.
TEST_F(AccrualLineWindows, AChildsLineRefusesWhatIsNoNumberWithAWord) {
    // The field is named by its object name, because the loop looks it up with findChild. A name
    // without a match would give null.
    struct Case {
        const char* field;
        const char* typed;
        const char* said;
    } cases[] = {
        {"m_Kof", "", "Введите коэффициент оплаты."}, {"m_Kof", ",", "«,» - не число"},
        {"m_Day", "", "Введите количество дней."},    {"m_Clock", "", "Введите количество часов."},
        {"m_Clock", ",", "«,» - не число"},           {"m_Summa", "", "Введите сумму."},
        {"m_Summa", ",", "«,» - не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        // The forms are registered anew in each round so that the callback refers to this round's
        // case. It runs inside open(), while c is still alive.
        registerForms(forms, *session, main, [&](QDialog& d) {
            auto* w = qobject_cast<AccrualLineDialog*>(&d);
            EXPECT_TRUE(w);
            if (!w) {
                return 0;
            }
            auto* field = w->findChild<QLineEdit*>(QString::fromLatin1(c.field));
            // setText is not checked by a validator, so a lone comma can be put in the field
            // whether or not it could be typed there.
            field->setText(QString::fromUtf8(c.typed));
            answers.expect(QString::fromUtf8(c.said));
            w->m_Save->click();
            EXPECT_FALSE(w->result());
            EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
            return 0;
        });
        ASSERT_TRUE(forms.open("form_rod_plata_edit_nachisl", {10}));
        EXPECT_TRUE(answers.finished());
    }
    auto row = db->query(u"SELECT Kof, Day, Clock, Summa FROM RP_NachislList WHERE ID = 10");
    EXPECT_EQ((*row)[0][3].money(), *Money::parse(u"2000"));

    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<AccrualLineDialog*>(&d);
        w->m_Kof->setText("0,5");
        w->m_Day->setText("18");
        // Blanks may group the digits and a comma marks the decimals: "1 234,5" is stored as
        // 1234.5 and "1 000" as 1000.
        w->m_Clock->setText("1 234,5");
        w->m_Summa->setText("1 000");
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_edit_nachisl", {10}));
    row = db->query(u"SELECT Kof, Day, Clock, Summa FROM RP_NachislList WHERE ID = 10");
    EXPECT_EQ((*row)[0][0].fixed<4>(), *Fixed<4>::parse(u"0.5"));
    EXPECT_EQ((*row)[0][1].integer(), 18);
    EXPECT_EQ((*row)[0][2].money(), *Money::parse(u"1234.5"));
    EXPECT_EQ((*row)[0][3].money(), *Money::parse(u"1000"));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
