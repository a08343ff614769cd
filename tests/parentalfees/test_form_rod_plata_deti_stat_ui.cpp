/*
 * Drives the child statement dialog through its real widgets and then checks what reached the
 * database. The fixture seeds one child with a transfer between two groups. Each test passes
 * registerForms a callback that receives the dialog, and the callback reads the boxes and grids,
 * types, clicks and returns the dialog's result. That body runs only inside the later forms.open
 * call, so stored rows and G_Return are checked after it.
 */
#include "parentalfees/master/form_rod_plata_deti_stat_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class DetiStatWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // An opening balance is a RP_ViplateList row with ID_Viplate 0, the group's key in
        // ID_Nachisl and the sign reversed: -500 here shows as 500.00. The transfer carries what
        // group А has left, 500 + 1200 - 1000 = 700, so А closes at zero.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org, Sch) VALUES
                (1, 'Андреев', 'Иван', 'Петрович', 5, '12');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '2024-03-31', 1, 1, 1, -1), (2, '2024-04-01', '', 1, 2, 1, -1);
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 0, 1, 1, -500, '');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES (1, 1, '2024-03-01', -1);
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Summa, DateKor) VALUES
                (1, 1, 1, 1200, '');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01');
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (2, 1, 1, -1, 1000, '2024-03-15', '');
            INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                     ID_GrupOut, ID_UchetOut, ID_Org) VALUES
                (1, 1, 700, '2024-03-31', 1, 1, '2024-04-01', 2, 2, 5);
        )"));
    }
    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// Opened from the settlements register with the child and group А: the account page, the
// ledger with its buttons, one group chosen, and the balance saved.
TEST_F(DetiStatWindow, TheAccountAndTheLedger) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<DetiStatDialog*>(&d);
        // ASSERT_TRUE would not compile here, because it returns void and this lambda returns int;
        // hence the check followed by a plain return.
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Информация по ребёнку...");
        EXPECT_EQ(w->m_Page->tabText(0), "Лицевой счёт");
        EXPECT_EQ(w->m_NameFNO->m_TextFilter->text(), "Андреев Иван Петрович");
        EXPECT_EQ(w->m_Sum->text(), "500.00");
        EXPECT_EQ(w->m_Sch->text(), "12");
        EXPECT_EQ(w->m_Uchet->m_Grild->model()->rowCount(), 2);
        EXPECT_EQ(w->m_Uchet->m_BAdd->text(), "Доп. функции");
        w->show();
        // VORN_GRAB names a directory for screenshots; no check depends on it.
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/deti_stat_1.png");
        }
        w->m_Page->setCurrentIndex(1);
        auto* grid = w->M_grid_panel1->m_Grild;
        // Opening balance, accrual, payment and the two sides of the transfer.
        EXPECT_EQ(grid->model()->rowCount(), 5);
        EXPECT_TRUE(w->m_Filter->isChecked());
        EXPECT_FALSE(w->m_ComGroup->isEnabled());
        EXPECT_EQ(w->m_ComGroup->count(), 2);
        EXPECT_EQ(w->m_ComGroup->currentText(), "А");
        for (auto* b : {w->M_grid_panel1->m_BAdd, w->M_grid_panel1->m_BCopy,
                        w->M_grid_panel1->m_BEdit, w->M_grid_panel1->m_BDel}) {
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        }
        EXPECT_EQ(w->M_grid_panel1->m_BCopy->text(), "Начисление");
        // The box follows the current row's group.
        grid->setCurrentIndex(grid->model()->index(4, 1));
        EXPECT_EQ(w->m_ComGroup->currentText(), "Б");
        grid->setCurrentIndex(grid->model()->index(0, 1));
        EXPECT_EQ(w->m_ComGroup->currentText(), "А");
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/deti_stat_2.png");
        }
        // Unchecking narrows the ledger to the current row's group. Row 0 was made current just
        // above, so that is А with four rows; from row 4 it would be Б with one.
        w->m_Filter->click();
        EXPECT_TRUE(w->m_ComGroup->isEnabled());
        EXPECT_EQ(grid->model()->rowCount(), 4);
        w->m_ComGroup->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it itself.
        emit w->m_ComGroup->activated(1);
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(w->m_ComGroup->currentText(), "Б");
        w->m_Page->setCurrentIndex(0);
        // The ledger now shows Б, yet the balance saved is still that of group А, which the
        // statement was opened for: row 1 ends at -250.
        w->m_Sum->setText("250.00");
        w->m_Sch->setText("7");
        w->m_BAdd->click();
        return w->result();
    });
    // The arguments are the child and the group. Without the second, the statement would take the
    // group of the latest registration, Б.
    EXPECT_TRUE(forms.open("form_rod_plata_deti_stat", {1, 1}));
    EXPECT_EQ(session->pub.G_Return, 1);
    EXPECT_EQ(db->scalar(u"SELECT Summa FROM RP_ViplateList WHERE ID = 1")->money().toString(),
              "-250.00");
    EXPECT_EQ(db->scalar(u"SELECT Sch FROM RP_Deti WHERE ID = 1")->text(), "7");
    EXPECT_TRUE(answers.finished());
}

// The opening balance box: emptied it holds 0.00, so the save takes the balance away; a text
// that is no amount is refused with a message that says so, the window staying open. Both
// were refused without a word, the box only turning yellow.
TEST_F(DetiStatWindow, AnEmptiedBalanceIsZeroAndAMinusAloneIsRefusedWithAMessage) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<DetiStatDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->m_Sum->setText("-");
        // The answer is queued before the click because the click runs the save, message included,
        // before it returns.
        answers.expect("«-» - не число");
        w->m_BAdd->click();
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(w->result());
        w->m_Sum->clear();
        w->m_BAdd->click();
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_deti_stat", {1, 1}));
    EXPECT_EQ(session->pub.G_Return, 1);
    // Checks that the row itself is gone: a balance merely set to zero would still be found.
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM RP_ViplateList WHERE ID = 1"));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
