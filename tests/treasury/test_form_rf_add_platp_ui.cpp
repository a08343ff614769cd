/*
 * Drives the withdrawal request window through its widgets, against the fixture's test database. A
 * test gets a form from openedAs(), may fill it directly, and passes it to run(), which builds the
 * dialog over it and calls a lambda playing the user. Windows the dialog wants to open are
 * recorded by caption instead of shown. Expected message boxes are queued in answers before the
 * step that raises them, since they come up inside that step. Checks placed after run() look at
 * what the closed window left in the database or the form.
 */
#include "treasury/cashrequests/form_rf_add_platp_ui.h"

#include "cash_withdrawal_fixture.h"
#include "impossible_dates.h"
#include "shell/app/forms.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vorn::treasury {
namespace {

class WithdrawalWindow : public test::CashWithdrawalDatabase {
protected:
    // With no arguments the form starts a new request; {id, -1} opens the stored request with that
    // id.
    std::unique_ptr<form_rf_add_platp> openedAs(const QVariantList& args = {}) {
        return editor(args);
    }
    // The window over `form`; `act` plays the user while it is open.
    void run(form_rf_add_platp& form, const std::function<void(WithdrawalDialog&)>& act,
             WithdrawalDialog::OpenLine openLine = {}) {
        // The dialog is a local over a form the test owns, so it dies when run() returns while the
        // form lives on. Widget pointers must not leave `act`.
        WithdrawalDialog dialog(
            form, *session, nullptr,
            [this](QDialog& d) {
                // The child window is not executed, which would block the test. The returned 0
                // equals QDialog::Rejected, so the editor goes on as if the user had closed it
                // without a choice.
                opened.push_back(d.windowTitle());
                return 0;
            },
            std::move(openLine));
        dialog.show();
        // Lets pending show and focus events arrive before `act` asks what is visible.
        QApplication::processEvents();
        act(dialog);
    }
    static void focus(QWidget* w) {
        // The panels react to focus changes, so events are processed here to let that work finish
        // before the next expectation.
        w->setFocus();
        QApplication::processEvents();
    }
    static void shot(QWidget& w, const char* name) {
        // Does nothing unless VORN_SHOTS is set to a directory. The directory has to exist
        // already, as nothing here creates it.
        if (qEnvironmentVariableIsSet("VORN_SHOTS")) {
            QApplication::processEvents();
            w.grab().save(qEnvironmentVariable("VORN_SHOTS") + "/" + name + ".png");
        }
    }
    // Compares the style sheet as text, so it depends on the colour being written exactly this
    // way, in lower case.
    static bool yellow(QWidget* w) { return w->styleSheet().contains("#ffff80"); }

    // Grows through the whole test; nothing clears it between two calls of run().
    QStringList opened;  // the captions of the windows the editor opened
};

TEST_F(WithdrawalWindow, ThePanelsFollowTheFocus) {
    auto f = openedAs();
    // Both people are stored before the window opens, so the list has two rows. The second has a
    // document, which the click on that person must carry over.
    f->m_addmil("Иванов Иван", "директор");
    f->m_addmil("Смирнов С.С.", "кассир", "паспорт", "4501", "УФМС", QDate(2010, 5, 1));
    run(*f, [&](WithdrawalDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Создание заявки на получение наличных средств...");
        EXPECT_EQ(d.m_Num->text(), "1");
        EXPECT_EQ(d.m_VidPL->currentText(), "3 - электронно");
        EXPECT_EQ(d.m_KOD_PPP->text(), "075");
        EXPECT_TRUE(d.m_Date_Doc->isVisible());
        EXPECT_TRUE(yellow(d.m_Ser));
        EXPECT_TRUE(yellow(d.m_Poluch));
        for (QWidget* w : {d.m_PoluchPanel, d.m_RukPanel, d.m_GlavBuhPanel, d.m_IspolPanel,
                           d.m_Docum_Dop_Pole, d.m_List}) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
        // The recipient: its panel and the list with everyone.
        focus(d.m_Poluch);
        EXPECT_TRUE(d.m_PoluchPanel->isVisible());
        EXPECT_TRUE(d.m_List->isVisible());
        EXPECT_EQ(d.m_ListGrid->rowCount(), 2);
        shot(d, "withdrawal_recipient");
        // A click on a person fills the recipient with the document and moves to the post.
        const int smirnov = d.m_ListGrid->item(0, 0)->text().startsWith("Смирнов") ? 0 : 1;
        // The row was looked up by name, so the list may sort either way. The signal is emitted by
        // hand in place of a mouse click, and the events after it let the move to the post happen.
        d.m_ListGrid->cellClicked(smirnov, 0);
        QApplication::processEvents();
        EXPECT_EQ(d.m_Poluch->text(), "Смирнов С.С.");
        EXPECT_EQ(d.m_DocOrg->text(), "УФМС");
        EXPECT_EQ(d.m_DocNum->text(), "4501");

        // The head: typing matches nobody, so the post is filled.
        focus(d.m_Ruk);
        EXPECT_TRUE(d.m_RukPanel->isVisible());
        EXPECT_FALSE(d.m_PoluchPanel->isVisible());
        // setText() does not emit textEdited, so the signal is raised separately to run the typing
        // handler. That handler capitalises the letter and puts in the default post.
        d.m_Ruk->setText("п");
        d.m_Ruk->textEdited("п");
        EXPECT_EQ(d.m_Ruk->text(), "П");
        EXPECT_EQ(d.m_RukDolg->text(), "руководитель");
        // Its post keeps the panel and hides the list.
        focus(d.m_RukDolg);
        EXPECT_TRUE(d.m_RukPanel->isVisible());
        EXPECT_FALSE(d.m_List->isVisible());
        // The cheque shows the additional fields.
        focus(d.m_CheckDate->m_Edit);
        // The focus sits on the edit inside the date panel, not on the panel itself, and that is
        // enough to swap the head's panel for these fields.
        EXPECT_TRUE(d.m_Docum_Dop_Pole->isVisible());
        EXPECT_FALSE(d.m_RukPanel->isVisible());
        shot(d, "withdrawal_extras");
        // The number hides everything.
        focus(d.m_Num);
        EXPECT_FALSE(d.m_Docum_Dop_Pole->isVisible());
    });
    // Leaving the head recorded it.
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil WHERE Name = 'П' AND Dol = 'руководитель'"), 1);
}

TEST_F(WithdrawalWindow, ItsDatePanelsSayADateDoesNotExist) {
    auto f = openedAs();
    run(*f, [this](WithdrawalDialog& d) {
        // Any entry in the returned list fails the test.
        EXPECT_EQ(test::silentOnImpossibleDates(d, answers), QStringList());
    });
}

TEST_F(WithdrawalWindow, TheGridTheClientAndTheSave) {
    const std::int64_t id = request("4", QDate(2024, 3, 10));
    // 0702 goes in first so that storing order and section order differ: row 0 of the grid must be
    // 0701, while its first column reads 2, the line stored second.
    for (const char* razdel : {"0702", "0701"}) {
        ASSERT_TRUE(db->insert(u"RF_ZayvkaTable", {{"ID_Zayvka", id},
                                                   {"Glava", "075"},
                                                   {"Razdel", razdel},
                                                   {"Statia", "0210000590"},
                                                   {"Vid", "244"},
                                                   {"EClass", "226"},
                                                   {"Sum", 12.5},
                                                   {"PURPOSE", "цель"}}));
    }
    auto f = openedAs({qlonglong(id), -1});
    run(*f, [&](WithdrawalDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Редактирование заявки на получение наличных средств...");
        ASSERT_EQ(d.m_Grild->rowCount(), 2);
        EXPECT_EQ(d.m_Grild->horizontalHeaderItem(2)->text(), "Код_бюд_классификации");
        EXPECT_EQ(d.m_Grild->item(0, 0)->text(), "2");
        // The code joins Glava, Razdel, Statia, Vid and EClass with hyphens, in that order.
        EXPECT_EQ(d.m_Grild->item(0, 2)->text(), "075-0701-0210000590-244-226");
        // Two lines of 12.5 each; deleting one below must bring the total to 12.50.
        EXPECT_EQ(d.m_Summa->text(), "25.00");
        // run() got no OpenLine here, and adding stays disabled without one. Deleting does not
        // depend on it.
        EXPECT_FALSE(d.m_ButAddLine->isEnabled()) << "no line editor yet";
        EXPECT_TRUE(d.m_ButDelLine->isEnabled());
        // A client fills the empty account.
        d.m_Name_RCP->m_set_org(qlonglong(client));
        EXPECT_EQ(d.m_lsch->currentText(), "03999999999");
        shot(d, "withdrawal_edit");
        answers.expect("Вы уверены", ui::kAnswerYes);
        d.m_Grild->selectRow(0);
        d.m_ButDelLine->click();
        EXPECT_EQ(d.m_Grild->rowCount(), 1);
        EXPECT_EQ(d.m_Summa->text(), "12.50");
        // The save with the series cleared stops on the series.
        d.m_Ser->clear();
        answers.expect("Введите серию чека");
        d.m_ButAdd->click();
        // saved() stays empty after a refusal and the window remains usable, so the same dialog
        // can be corrected and saved again.
        EXPECT_FALSE(d.saved());
        d.m_Ser->setText("АБ");
        // Declining the posting does not undo the save: the request's id is still returned.
        answers.expect("Создать проводку ?", ui::kAnswerNo);
        d.m_ButAdd->click();
        EXPECT_EQ(d.saved(), id);
    });
    EXPECT_EQ(text("SELECT LS_PAY FROM RF_Zayvka WHERE ID = ?", {id}), "03999999999");
    // The deletion made in the grid has reached the table: one of the two stored lines is left.
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {id}), 1);
}

TEST_F(WithdrawalWindow, APastedAccountLongerThanItsBoxIsRefusedWhole) {
    auto f = openedAs();
    run(*f, [&](WithdrawalDialog& w) {
        QLineEdit* box = w.m_lsch->lineEdit();
        focus(box);
        box->clear();
        // The box takes twenty characters. Cutting 21 sevens to twenty would leave something that
        // looks like a proper account, so the whole paste has to be refused; exactly twenty go in.
        QApplication::clipboard()->setText(QString(21, u'7'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "") << "not its first twenty digits";
        QApplication::clipboard()->setText(QString(20, u'7'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString(20, u'7'));
    });
}

// The box completes what is typed from the organisation's accounts, and only with an account:
// the name the list shows beside it is no part of what is stored.
TEST_F(WithdrawalWindow, ATypedAccountIsCompletedWithTheAccountAlone) {
    auto f = openedAs();
    // Set before the window is built, so that the save at the end is not held up by missing
    // fields; an empty series, for one, stops it.
    f->header.Check_Ser = "АБ";
    f->header.Check_Nom = "1";
    f->header.Name_Isp = "Петрова";
    run(*f, [&](WithdrawalDialog& w) {
        QLineEdit* box = w.m_lsch->lineEdit();
        focus(box);
        // Completion must not alter an account typed in full that differs from the organisation's
        // 03999999999.
        QTest::keyClicks(box, "03123456789");
        EXPECT_EQ(box->text(), "03123456789");
        box->clear();
        // The beginning is enough: moving the focus away leaves the full 03999999999 in the box.
        QTest::keyClicks(box, "0399");
        focus(w.m_KOD_PPP);
        EXPECT_EQ(w.m_lsch->currentText(), "03999999999");
        w.m_ButAdd->click();
        ASSERT_TRUE(w.saved());
    });
    EXPECT_EQ(text("SELECT LS_PAY FROM RF_Zayvka"), "03999999999");
}

TEST_F(WithdrawalWindow, TheLineEditorOpensWithTheWorkingList) {
    auto f = openedAs();
    QVariantList given;
    run(
        *f,
        [&](WithdrawalDialog& d) {
            EXPECT_TRUE(d.m_ButAddLine->isEnabled());
            d.m_ButAddLine->click();
            EXPECT_EQ(d.m_Grild->rowCount(), 1);
            EXPECT_EQ(d.m_Summa->text(), "7.00");
        },
        [&](const QVariantList& args) -> std::optional<std::int64_t> {
            // Plays the line editor: it keeps the arguments, puts a line of 7 into the working
            // list and returns its id. The window must then refresh the grid and the total by
            // itself.
            given = args;
            return f->putLine(line("0701", 7));
        });
    ASSERT_EQ(given.size(), 1);
    // The one argument is the name of the working list, the same value a line editor is
    // constructed with.
    EXPECT_EQ(given[0].toString(), f->linesCursor());
}

TEST_F(WithdrawalWindow, ARightClickOnTheObligationNumberOpensTheLookup) {
    // Makes БО-7 a known number, so the loop covers one known and one unknown value.
    ASSERT_TRUE(db->insert(u"table_dogovors",
                           {{"c_org", kOrg}, {"sved_bo_flag", true}, {"sved_bo_num", "БО-7"}}));
    auto f = openedAs();
    run(*f, [&](WithdrawalDialog& d) {
        // The number box is among the additional fields, which stay hidden until the focus reaches
        // the cheque.
        focus(d.m_CheckDate->m_Edit);
        ASSERT_TRUE(d.m_NUM_BO->isVisible());
        // Closed without a choice, the typed number stays, known or not.
        for (const char* typed : {"БО-7", "нет такого"}) {
            d.m_NUM_BO->setText(QString::fromUtf8(typed));
            // The press alone must open the lookup, so no release is sent.
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(d.m_NUM_BO, &click);
            EXPECT_EQ(d.m_NUM_BO->text(), QString::fromUtf8(typed));
        }
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[0].trimmed(), "Сведения о принятых Бюджетных обязательствах");
    });
}

TEST_F(WithdrawalWindow, TheEditorIsOpenedByName) {
    shell::FormRegistry forms;
    QWidget parent;
    // Rejects each window at once, so open() comes back without a user.
    registerForms(forms, *session, parent, [](QDialog& d) {
        d.reject();
        return 0;
    });
    ASSERT_TRUE(forms.has("form_rf_add_platp"));
    // A value no outcome here would leave, so the -1 below proves that open() wrote it.
    session->pub.G_Return = 99;
    answers.expect("удалена на другом рабочем месте");
    // Request 9999 does not exist. The user gets the message, yet open() is still true; the
    // failure shows in G_Return.
    EXPECT_TRUE(forms.open("form_rf_add_platp", {9999, -1}));
    EXPECT_EQ(session->pub.G_Return, -1);
    // Closed without a save: nothing, and the posting date's offset is kept.
    EXPECT_TRUE(forms.open("form_rf_add_platp"));
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZR_Дата_Док"), "0");
}

}  // namespace
}  // namespace vorn::treasury
