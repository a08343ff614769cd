#include "parentalfees/payments/form_rod_plata_viplata_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QApplication>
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

class ViplataWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 6, 14));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко', 5);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Сидоров', 'Олег', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-01-10', '', 2, 1, 1);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-05-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 2, 150);
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// The batch window as opened, shown and active, on the group of the list.
ViplataDialog* shownOnTheGroup(QDialog& d) {
    auto* w = qobject_cast<ViplataDialog*>(&d);
    EXPECT_TRUE(w);
    if (!w) {
        return nullptr;
    }
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->m_Grup->setCurrentIndex(0);
    emit w->m_Grup->activated(0);
    return w;
}

TEST_F(ViplataWindows, ABatchTypedWithWrongInput) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<ViplataDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->m_Title->text(), "Выплаты родителей за июнь :");
        w->m_Grup->setCurrentIndex(0);
        emit w->m_Grup->activated(0);
        EXPECT_EQ(w->m_Children->rowCount(), 2);
        // The list's four columns under their headings, a child a row.
        QStringList headings;
        for (int c = 0; c < w->m_Children->columnCount(); ++c) {
            headings << w->m_Children->horizontalHeaderItem(c)->text();
        }
        EXPECT_EQ(headings.join(","), "Фамилия,Имя,Отчество,Снятие_с_учёта");
        EXPECT_EQ(w->m_Children->item(1, 0)->text(), "Сидоров");
        EXPECT_EQ(w->m_Children->item(1, 1)->text(), "Олег");
        // The name box finds the child by the start of the surname.
        w->m_Name->setText("сИд");
        emit w->m_Name->textEdited("сИд");
        EXPECT_EQ(w->m_Children->currentRow(), 1);
        EXPECT_EQ(w->m_End->text(), "150.00");
        // The list is there while the name is chosen; its keys edit the name.
        w->m_Name->setFocus();
        EXPECT_TRUE(w->m_Children->isVisible());
        w->m_Children->setFocus();
        QTest::keyClick(w->m_Children, Qt::Key_Backspace);
        QTest::keyClick(w->m_Children, Qt::Key_Backspace);
        // Left, the name box shows the child's full name, which the keys then edit.
        EXPECT_EQ(w->m_Name->text(), "Сидоров Ол");
        EXPECT_EQ(w->m_Children->currentRow(), 1);
        QTest::keyClick(w->m_Children, Qt::Key_Return);
        EXPECT_FALSE(w->m_Children->hasFocus());
        w->m_Summa->setFocus();
        EXPECT_FALSE(w->m_Children->isVisible());
        EXPECT_EQ(w->m_Name->text(), "Сидоров Олег");
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, "1x2,345");
        EXPECT_EQ(w->m_Summa->text(), "12,34");
        w->m_Add->click();
        EXPECT_EQ(w->m_Grid->rowCount(), 1);
        EXPECT_EQ(w->m_Grid->item(0, 0)->text(), "Сидоров");
        EXPECT_EQ(w->m_Grid->item(0, 4)->text(), "12.34");
        EXPECT_EQ(w->m_Name->text(), "Иванов Пётр Ильич");  // the next child, after the last
        // An amount pasted with its thousands grouped by blanks is taken whole; one of more
        // places than an amount has is not taken at all.
        w->m_Summa->selectAll();
        w->m_Summa->insert(QStringLiteral("1 234,50"));
        EXPECT_EQ(w->m_Summa->text(), "1 234,50");
        w->m_Summa->selectAll();
        w->m_Summa->insert(QStringLiteral("12 345 678 901,00"));
        EXPECT_EQ(w->m_Summa->text(), "1 234,50");
        w->m_Add->click();
        EXPECT_EQ(w->m_Grid->rowCount(), 2);
        EXPECT_EQ(w->m_Grid->item(0, 4)->text(), "1234.50");  // Иванов before Сидоров
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/viplata.png");
        }
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_viplata"));
    auto row = db->query(
        u"SELECT b.ID, l.ID_Deti, l.Summa, l.Data FROM RP_ViplateList l JOIN "
        u"RP_Viplate b ON b.ID = l.ID_Viplate ORDER BY l.ID");
    ASSERT_EQ(row->size(), 2u);
    EXPECT_EQ((*row)[1][2].money(), *Money::parse(u"1234.50"));
    EXPECT_EQ(session->pub.G_Return, (*row)[0][0].integer());
    EXPECT_EQ((*row)[0][1].integer(), 2);
    EXPECT_EQ((*row)[0][2].money(), *Money::parse(u"12.34"));
    EXPECT_EQ((*row)[0][3].text(), "2024-06-01");
    EXPECT_TRUE(answers.finished());
}

TEST_F(ViplataWindows, TheLineMovedToByTheKeysIsTheOneDeleted) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = shownOnTheGroup(d);
        if (!w) {
            return 0;
        }
        w->m_Name->setText("сИд");
        emit w->m_Name->textEdited("сИд");
        for (const char* amount : {"12,34", "56,78"}) {
            w->m_Summa->selectAll();
            w->m_Summa->insert(QString::fromUtf8(amount));
            w->m_Add->click();
        }
        // Иванов's line, added last, is selected in the first row; the keys move to the second.
        EXPECT_EQ(w->m_Grid->rowCount(), 2);
        EXPECT_EQ(w->m_Grid->item(0, 0)->text(), "Иванов");
        EXPECT_EQ(w->m_Grid->currentRow(), 0);
        w->m_Grid->setFocus();
        QTest::keyClick(w->m_Grid, Qt::Key_Down);
        EXPECT_EQ(w->m_Grid->currentRow(), 1);
        EXPECT_EQ(w->m_Name->text(), "Сидоров Олег");
        w->m_Del->click();
        EXPECT_EQ(w->m_Grid->rowCount(), 1);
        EXPECT_EQ(w->m_Grid->item(0, 0)->text(), "Иванов");
        EXPECT_EQ(w->m_Grid->item(0, 4)->text(), "56.78");
        return 0;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_viplata"));
    EXPECT_TRUE(answers.finished());
}

TEST_F(ViplataWindows, ASeparatorAloneIsRefusedAsNoAmount) {
    // With the write-off box on a line of 0.00 may be added; a comma or a point alone is no
    // amount and adds nothing, refused with the words of every amount box.
    for (const char* typed : {",", "."}) {
        SCOPED_TRACE(typed);
        registerForms(forms, *session, main, [&](QDialog& d) {
            auto* w = qobject_cast<ViplataDialog*>(&d);
            EXPECT_TRUE(w);
            if (!w) {
                return 0;
            }
            w->m_Grup->setCurrentIndex(0);
            emit w->m_Grup->activated(0);
            w->m_Box->click();
            EXPECT_TRUE(w->m_Box->isChecked());
            w->m_Summa->selectAll();
            QTest::keyClicks(w->m_Summa, typed);
            answers.expect(QStringLiteral("«%1» - не число").arg(typed));
            w->m_Add->click();
            EXPECT_EQ(w->m_Grid->rowCount(), 0);
            EXPECT_EQ(w->m_Summa->text(), typed);
            answers.expect(QStringLiteral("«%1» - не число").arg(typed));
            emit w->m_Summa->editingFinished();
            return 0;
        });
        EXPECT_TRUE(forms.open("form_rod_plata_viplata"));
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList")->integer(), 0);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(ViplataWindows, AClickThatLeavesANumberlessAmountIsToldOnce) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = shownOnTheGroup(d);
        if (!w) {
            return 0;
        }
        w->m_Summa->setFocus();
        w->m_Summa->selectAll();
        QTest::keyClicks(w->m_Summa, ".");
        // Left by the click on "Добавить": the box says why, keeps the focus and its text, and
        // the click adds nothing.
        answers.expect("«.» - не число");
        QTest::mouseClick(w->m_Add, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(w->m_Grid->rowCount(), 0);
        EXPECT_TRUE(w->m_Summa->hasFocus());
        EXPECT_EQ(w->m_Summa->text(), ".");
        return 0;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_viplata"));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
