#include "parentalfees/payments/form_rod_plata_oplat_add_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Characters keyed one by one, each with its text (the test keys know Latin ones only).
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class OplatAddWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 6, 14));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко', 5);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Петрова', 'Анна', '', 5),
                (3, 'Сидоров', 'Олег', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-01-10', '', 2, 1, 1),
                (3, '2024-01-10', '2024-03-01', 3, 1, 1);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-06-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 2, 150);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (4, 1, '2024-06-01');
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(OplatAddWindows, AWriteOffOfADebt) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<OplatAddDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Добавление новой оплаты...");
        // The first child is current, the name box empty until the list is moved.
        EXPECT_EQ(w->m_Children->currentRow(), 0);
        EXPECT_TRUE(w->m_Name->text().isEmpty());
        w->m_Children->setCurrentCell(1, 0);
        EXPECT_EQ(w->m_Name->text(), "Петрова Анна");
        EXPECT_EQ(w->m_End->text(), "150.00");
        EXPECT_EQ(w->m_Box->text(), "Списание по бюджету");
        // Letters and a minus are not typed.
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, "-x5");
        EXPECT_EQ(w->m_Summa->text(), "5");
        w->m_Box->click();
        EXPECT_EQ(w->m_Summa->text(), "150.00");
        EXPECT_FALSE(w->m_Summa->isEnabled());
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/oplat_add.png");
        }
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_oplat_add", {4}));
    auto row = db->query(u"SELECT ID, ID_Deti, Summa, Data, Tip FROM RP_ViplateList");
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ(session->pub.G_Return, (*row)[0][0].integer());
    EXPECT_EQ((*row)[0][1].integer(), 2);
    EXPECT_EQ((*row)[0][2].money(), Money::fromWhole(150));
    EXPECT_EQ((*row)[0][3].text(), "2024-06-01");
    EXPECT_EQ((*row)[0][4].text(), "с");
    EXPECT_TRUE(answers.finished());
}

TEST_F(OplatAddWindows, TheChildListSearchedByItsKeys) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<OplatAddDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->m_Name->setFocus();
        EXPECT_TRUE(w->m_Children->isVisible());
        EXPECT_EQ(w->m_Children->rowCount(), 2);  // the removed child is not listed
        // Typed, the name finds the surname whatever the case; the figures follow.
        typeText(w->m_Name, "пЕт");
        EXPECT_EQ(w->m_Children->currentRow(), 1);
        EXPECT_EQ(w->m_End->text(), "150.00");
        // In the list Backspace and characters edit the name; a blank is the list's own.
        w->m_Children->setFocus();
        EXPECT_EQ(w->m_Name->text(), "Петрова Анна");
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(w->m_Children, Qt::Key_Backspace);
        }
        EXPECT_TRUE(w->m_Name->text().isEmpty());
        typeText(w->m_Children, "и");
        EXPECT_EQ(w->m_Name->text(), "и");
        EXPECT_EQ(w->m_Children->currentRow(), 0);
        EXPECT_EQ(w->m_End->text(), "0.00");
        QTest::keyClick(w->m_Children, Qt::Key_Space);
        EXPECT_EQ(w->m_Name->text(), "и");
        // Enter goes on to the date; the list hides and the box shows the child.
        QTest::keyClick(w->m_Children, Qt::Key_Return);
        EXPECT_FALSE(w->m_Children->isVisible());
        EXPECT_EQ(w->m_Name->text(), "Иванов Пётр Ильич");
        // With the removed shown, the search finds them too.
        w->m_Name->setFocus();
        w->m_ShowRemoved->click();
        EXPECT_EQ(w->m_Children->rowCount(), 3);
        w->m_Name->selectAll();
        typeText(w->m_Name, "С");
        EXPECT_EQ(w->m_Children->currentRow(), 2);
        w->m_Summa->setFocus();
        EXPECT_FALSE(w->m_Children->isVisible());
        EXPECT_EQ(w->m_Name->text(), "Сидоров Олег");
        w->m_Summa->setText("10");
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_oplat_add", {4}));
    auto row = db->query(u"SELECT ID_Deti, Summa FROM RP_ViplateList");
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ((*row)[0][0].integer(), 3);
    EXPECT_EQ((*row)[0][1].money(), Money::fromWhole(10));
    EXPECT_TRUE(answers.finished());
}

TEST_F(OplatAddWindows, ASeparatorAloneIsRefusedAsNoAmount) {
    // What the box lets through but is no number: refused with the words of every amount box,
    // not read as 0.00 (which asked for an amount as if none was typed).
    for (const char* typed : {",", "."}) {
        SCOPED_TRACE(typed);
        registerForms(forms, *session, main, [&](QDialog& d) {
            auto* w = qobject_cast<OplatAddDialog*>(&d);
            EXPECT_TRUE(w);
            if (!w) {
                return 0;
            }
            w->m_Children->setCurrentCell(1, 0);
            w->m_Summa->selectAll();
            QTest::keyClicks(w->m_Summa, typed);
            EXPECT_EQ(w->m_Summa->text(), typed);
            answers.expect(QStringLiteral("«%1» - не число").arg(typed));
            w->m_Save->click();
            EXPECT_EQ(w->m_Summa->text(), typed);  // the text stays to be put right
            // Left by a key, the box says so as well.
            answers.expect(QStringLiteral("«%1» - не число").arg(typed));
            emit w->m_Summa->editingFinished();
            EXPECT_EQ(w->m_Summa->text(), typed);
            return w->result();
        });
        EXPECT_TRUE(forms.open("form_rod_plata_oplat_add", {4}));
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList")->integer(), 0);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(OplatAddWindows, AClickThatLeavesANumberlessAmountIsToldOnce) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<OplatAddDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->m_Children->setCurrentCell(1, 0);
        w->m_Summa->setFocus();
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, ",");
        // Left by the click on "Сохранить": the box says why, keeps the focus and the click
        // saves nothing.
        answers.expect("«,» - не число");
        QTest::mouseClick(w->m_Save, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->m_Summa->hasFocus());
        EXPECT_EQ(w->m_Summa->text(), ",");
        // Put right, the amount is taken.
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, "25,5");
        QTest::mouseClick(w->m_Save, Qt::LeftButton);
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_oplat_add", {4}));
    auto row = db->query(u"SELECT Summa FROM RP_ViplateList");
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ((*row)[0][0].money(), *Money::parse(u"25.50"));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
