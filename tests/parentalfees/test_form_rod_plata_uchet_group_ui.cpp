/*
 * Drives the transfer window as a user would, through the form registry and real widgets over a
 * seeded database. Each test hands registerForms a callback, and forms.open leads to that callback
 * being run with the dialog, where widgets are checked, set and clicked. A dialog opened from
 * inside another reaches the same callback, so the callback tells them apart by type. What was
 * moved is then read back from RP_Uchet and RP_Transfer.
 */
#include "parentalfees/master/form_rod_plata_uchet_group_ui.h"

#include "parentalfees/master/form_rod_plata_edit_grup_ui.h"
#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class UchetGroupWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // The organisation and date have to be in the session before the form opens: the seeded
        // groups belong to organisation 5, and 15 March 2024 is what makes the period list start
        // at its third item.
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // Only Андреев has an accrual and nobody has paid, so he owes 250.00 and Борисова stands
        // at 0.00. That makes one debtor out of two listed children.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Андреев', 'Иван', '', 5), (2, 'Борисова', 'Анна', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '', 1, 1, 1, -1), (2, '2024-01-10', '', 2, 1, 1, -1);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-03-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 250);
        )"));
    }
    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// Opened from a group: its children listed with their balances; debtors only; the new group
// chosen and the children moved.
TEST_F(UchetGroupWindow, TheDebtorsMoveToTheNewGroup) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<UchetGroupDialog*>(&d);
        // A gtest ASSERT contains a bare return and would not compile in a lambda that returns
        // int, hence EXPECT followed by an explicit way out before the pointer is used.
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->m_GrupOld->currentText(), "А");
        EXPECT_EQ(w->m_GrupNew->currentIndex(), -1);
        EXPECT_EQ(w->m_Date->currentText(), "3 Март 2024 - Апрель 2024");
        EXPECT_EQ(w->m_Grild->rowCount(), 2);
        EXPECT_EQ(w->m_Grild->item(0, 5)->text(), "250.00");
        EXPECT_TRUE(w->m_Check2->isChecked());
        w->m_Check->setChecked(true);
        EXPECT_EQ(w->m_Grild->rowCount(), 1);
        // Index 0 is group Б, because the old group is not offered as a new one; the count for
        // ID_Grup = 2 below confirms it.
        w->m_GrupNew->setCurrentIndex(0);
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/uchet_group.png");
        }
        w->m_BAdd->click();
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet_group", {1}));
    // SQLite turns the stored real into text with one decimal, so the sum reads 250.0 here and
    // 250.00 in the grid.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(ID_Deti || ':' || Summa) FROM RP_Transfer")->text(),
              "1:250.0");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Grup = 2")->integer(), 1);
    EXPECT_TRUE(answers.finished());
}

// The children not moved are listed in a window of their own after the message.
TEST_F(UchetGroupWindow, TheChildrenNotMovedAreListed) {
    // Counts the calls for the second window: without it the test would pass its cell checks even
    // if that window never opened.
    int lists = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        if (auto* list = qobject_cast<NotMovedDialog*>(&d)) {
            ++lists;
            EXPECT_EQ(list->windowTitle(), NotMovedDialog::kCaption);
            EXPECT_EQ(list->m_Grid->rowCount(), 1);
            QStringList cells;
            // Header and cell are joined in column order, so a renamed, moved or extra column
            // fails as well as a wrong value.
            for (int c = 0; c < list->m_Grid->columnCount(); ++c) {
                cells << list->m_Grid->horizontalHeaderItem(c)->text() + "=" +
                             list->m_Grid->item(0, c)->text();
            }
            EXPECT_EQ(cells.join(" "), "ID_Uchet=2 ID_Dety=2 ID_Lgota=1 Balans=0.00");
            if (qEnvironmentVariableIsSet("VORN_GRAB")) {
                list->show();
                list->grab().save(qEnvironmentVariable("VORN_GRAB") + "/not_moved.png");
            }
            return 1;
        }
        auto* w = qobject_cast<UchetGroupDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->m_GrupNew->setCurrentIndex(0);
        // The stay must go after the window has listed Борисова and before the click; deleted
        // earlier, she would not be in the list at all.
        EXPECT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID = 2"));
        answers.expect("Не удалось перенести следующих детей");
        w->m_BAdd->click();
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet_group", {1}));
    EXPECT_EQ(lists, 1);
    // Андреев is still moved: one child that fails does not hold back the others.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Grup = 2")->integer(), 1);
    EXPECT_TRUE(answers.finished());
}

// Enter in the lists of the groups and the period chooses nothing more than the list does: it
// neither moves the children nor opens their list.
TEST_F(UchetGroupWindow, EnterInTheListsRunsNoCommand) {
    // Collects both the titles of other windows opened and the names of buttons clicked, so one
    // comparison at the end covers either kind of stray command.
    QStringList opened;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<UchetGroupDialog*>(&d);
        if (!w) {
            opened << d.windowTitle();
            return 0;
        }
        w->show();
        w->activateWindow();
        // Keyboard focus takes effect only in an active window, so the keys are sent after
        // activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // With a new group chosen, a stray click on the transfer button would really move children
        // and show up in RP_Transfer.
        w->m_GrupNew->setCurrentIndex(0);
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            QObject::connect(b, &QPushButton::clicked, w,
                             [&opened, b] { opened << b->objectName() + " clicked"; });
        }
        for (QWidget* list :
             {static_cast<QWidget*>(w->m_GrupNew), static_cast<QWidget*>(w->m_Date)}) {
            list->setFocus();
            // Return and the keypad's Enter are separate key codes in Qt, and a dialog may react
            // to either by clicking its default button.
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        }
        EXPECT_TRUE(w->isVisible());
        // This deliberate click is the one entry expected in the list, which also proves that the
        // recording connections work.
        w->Command7->click();
        return w->result();
    });
    forms.open("form_rod_plata_uchet_group", {1});
    EXPECT_EQ(opened.join(u',').toStdString(), "Command7 clicked");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Transfer")->integer(), 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
