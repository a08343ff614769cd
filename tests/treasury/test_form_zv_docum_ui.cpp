/*
 * Drives the refund request window without a user: a helper builds the dialog over an opened form,
 * hands it to a callback that fills boxes and presses buttons, and keeps the caption for later
 * checks. The form outlives the dialog, so a test can read G_Return and the ZV_Docum table once
 * the window is gone. Expected messages are scripted through the shared answers, queued before the
 * key press that raises them. The print round trip does without the helper, because there one
 * dialog has to be opened twice.
 */
#include "treasury/refunds/form_zv_docum_ui.h"

#include "impossible_dates.h"
#include "treasury_documents_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/grids/m_srch_select_ui.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace vorn::treasury {
namespace {

class RefundRequestWindow : public test::TreasuryDocuments {
protected:
    // The window over `form`; `act` plays the user while it is open.
    void run(form_zv_docum& form, const std::function<void(RefundDialog&)>& act) {
        // The dialog lives only for this call and works on the caller's form by reference. Its
        // last argument takes a dialog and returns 0 at once, so nothing handed to it waits for a
        // user.
        RefundDialog dialog(form, *session, nullptr, [](QDialog&) { return 0; });
        caption = dialog.windowTitle();
        act(dialog);
    }
    // Looks at the widget's own style sheet, and the comparison is case-sensitive. A colour
    // inherited from a parent or set through the palette would count as not yellow.
    static bool yellow(QWidget* w) { return w->styleSheet().contains("#ffff80"); }

    test::ScriptedAnswers answers;
    QString caption;
};

TEST_F(RefundRequestWindow, AnEditShowsTheStoredRequisitesOverThePickersOwn) {
    // These requisites differ from those stored in the request below (03111 against 03999,
    // 7100000001 against 7199999999), so each check tells which of the two sources filled the box.
    const auto ubp = counterparty("Школа № 1", {{"lnrs", "03111"}, {"inn", "7100000001"}});
    const auto pol = counterparty("ООО Ромашка", {{"inn", "7101000001"}, {"nrs", "40702"}});
    ASSERT_TRUE(db->insert(u"ZV_Docum", {{"ID_Org", kOrg},
                                         {"NOM_ZV", "8"},
                                         {"DATE_ZV", QDate(2024, 3, 4)},
                                         {"ID_UBP", ubp},
                                         {"LS_UBP", "03999"},
                                         {"INN_UBP", "7199999999"},
                                         {"ID_POL", pol},
                                         {"INN_POL", "7109999999"},
                                         {"BS_POL", "40999"},
                                         {"VID_S", "3"},
                                         {"TYPE_KBK", "10"},
                                         {"KBK", "07507020100000001611241"},
                                         {"DO_Enable", false},
                                         {"VID_DO", "Письмо"}}));
    // Has to be read straight after the insert, before another insert replaces it.
    const auto id = db->lastInsertId();
    form_zv_docum form(*session);
    form.open(qlonglong(id));
    run(form, [&](RefundDialog& d) {
        EXPECT_EQ(d.m_UBP->m_NameOrg->text(), "Школа № 1");
        EXPECT_EQ(d.m_LS_UBP->get_value(), "03999");
        EXPECT_EQ(d.txtINN_UBP->text(), "7199999999");
        EXPECT_EQ(d.txtINN_POL->text(), "7109999999");
        EXPECT_EQ(d.m_BS_POL->get_value(), "40999");
        // The row stores the bare code 3 and the list shows it with its text; the save further
        // down has to write the bare code back.
        EXPECT_EQ(d.cmbVID_S->currentText(),
                  "3 - средства дополнительного бюджетного финансирования");
        EXPECT_EQ(d.m_KBK->m_get_kbk(), "07507020100000001611241");
        // The basis page is switched off, and keeps its text.
        EXPECT_FALSE(d.chkDO_Enable->isChecked());
        EXPECT_FALSE(d.txtVID_DO->isEnabled());
        EXPECT_EQ(d.txtVID_DO->text(), "Письмо");
        d.chkDO_Enable->setChecked(true);
        EXPECT_TRUE(d.txtVID_DO->isEnabled());
        // Off again, so the save below runs with the basis page disabled and must still write its
        // text.
        d.chkDO_Enable->setChecked(false);
        // Choosing the participant again takes its requisites.
        d.m_UBP->m_set_org(qlonglong(-1));
        EXPECT_EQ(d.txtINN_UBP->text(), "7199999999") << "clearing keeps them";
        // Only now do the counterparty's 03111 and 7100000001 replace the stored 03999 and
        // 7199999999.
        d.m_UBP->m_set_org(qlonglong(ubp));
        EXPECT_EQ(d.m_LS_UBP->get_value(), "03111");
        EXPECT_EQ(d.txtINN_UBP->text(), "7100000001");
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(caption, "Редактирование: Заявки на возврат ...");
    // The participant's fields hold the picker's values, while INN_POL keeps the stored 7109999999
    // because the receiver was not chosen again. DO_Enable and VID_DO are joined without a
    // separator, hence "0Письмо".
    EXPECT_EQ(text("SELECT LS_UBP || '|' || INN_UBP || '|' || INN_POL || '|' || VID_S || '|' || "
                   "DO_Enable || VID_DO || '|' || KBK FROM ZV_Docum WHERE ID = ?",
                   {id}),
              "03111|7100000001|7109999999|3|0Письмо|07507020100000001611241");
}

TEST_F(RefundRequestWindow, ANewRequestShowsItsDefaultsAndItsEmptyBoxesInYellow) {
    form_zv_docum form(*session);
    form.open();
    run(form, [&](RefundDialog& d) {
        EXPECT_EQ(d.pages->currentIndex(), 0);
        // With no request stored yet, the proposed number is 1.
        EXPECT_EQ(d.txtNOM_ZV->text(), "1");
        EXPECT_FALSE(yellow(d.txtNOM_ZV));
        EXPECT_TRUE(yellow(d.txtINN_UBP));
        EXPECT_TRUE(yellow(d.txtSUM_R)) << "yellow while zero";
        EXPECT_EQ(d.txtKOD_V->text(), "643");
        EXPECT_EQ(d.txtKOD_V->focusPolicy(), Qt::ClickFocus) << "skipped by the Tab key";
        EXPECT_EQ(d.txtGLAVA_GRS->text(), "075");
        EXPECT_EQ(d.cmbVID_PL->currentText(), "3 - электронно");
        EXPECT_EQ(d.m_UBP->m_NameOrg->text(), "--- --- ---");
        EXPECT_EQ(d.txtADD_KLASS->maxLength(), 20) << "the box takes what its column holds";
        d.txtINN_UBP->setText("7100000001");
        EXPECT_FALSE(yellow(d.txtINN_UBP));
        // Any amount other than zero takes the colour away; for this box zero counts as empty.
        d.txtSUM_R->setValue(controls::ScaledNumber{1050, 2});
        EXPECT_FALSE(yellow(d.txtSUM_R));
        d.cmdCancel->click();
    });
    EXPECT_EQ(caption, "Создание: Заявки на возврат ...");
    EXPECT_EQ(form.G_Return, -1);
    // Opening the window and typing into it write nothing: a row appears only with a save, so a
    // cancel has nothing to undo.
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 0);
}

// Ctrl+S and Ctrl+P press "Сохранить" and "Печать" from a box of the window, which takes the
// program's other keys meanwhile.
TEST_F(RefundRequestWindow, CtrlSAndCtrlPPressSaveAndPrint) {
    form_zv_docum form(*session);
    form.open();
    run(form, [&](RefundDialog& d) {
        d.show();
        d.activateWindow();
        // Shortcuts reach only the active window, so the keys must wait for it. A failed ASSERT
        // here leaves the lambda alone, and the test body carries on after run().
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.txtINN_UBP->setFocus();
        int saves = 0;
        int prints = 0;
        // Counting the buttons' own signal shows that the keys go through the buttons, not along a
        // separate path to the same action.
        QObject::connect(d.cmdSave, &QPushButton::clicked, [&] { ++saves; });
        QObject::connect(d.cmdPrint, &QPushButton::clicked, [&] { ++prints; });
        // A new request has neither of the two dates, so both save and print stop at this message
        // and the window stays open for the next key.
        answers.expect("Введите дату заявки или дату подписания");
        QTest::keyClick(d.txtINN_UBP, Qt::Key_S, Qt::ControlModifier);
        answers.expect("Введите дату заявки или дату подписания");
        QTest::keyClick(d.txtINN_UBP, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(prints, 1);
        d.cmdCancel->click();
    });
}

// "Печать" saves the new request and hides the window; a cancelled choice shows it again, and
// "Записать" then updates the same row.
TEST_F(RefundRequestWindow, APrintCancelledShowsTheWindowAgain) {
    form_zv_docum form(*session);
    form.open();
    std::vector<std::int64_t> printed;
    int opened = 0;
    RefundDialog dialog(form, *session, nullptr, [](QDialog&) { return 0; });
    // The first callback stands in for opening the window and returns its result; the second gets
    // the key of the saved row and says whether the print was done. False brings the window back,
    // true ends the loop.
    const int result = runRefundDialog(
        dialog,
        [&](QDialog&) {
            ++opened;
            // The same dialog is opened twice, and without this the second round would start with
            // the result left by the first.
            dialog.setResult(0);
            if (opened == 1) {
                dialog.m_DATE_ZV->m_setdata(QDate(2024, 3, 4));
                dialog.txtNAZN_PL->setText("Возврат");
                dialog.cmdPrint->click();
            } else {
                EXPECT_EQ(dialog.txtNAZN_PL->text(), "Возврат") << "the same window again";
                dialog.txtNAZN_PL->setText("Возврат средств");
                dialog.cmdSave->click();
            }
            return dialog.result();
        },
        [&](std::int64_t key) {
            printed.push_back(key);
            return false;
        });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(result, QDialog::Accepted);
    // Checked with ASSERT because the lines below index the first element.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_GT(printed[0], 0);
    EXPECT_EQ(form.G_Return, printed[0]);
    // One row after a print and a save: the second write found the row made by the first instead
    // of adding another.
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 1);
    EXPECT_EQ(text("SELECT NAZN_PL FROM ZV_Docum WHERE ID = ?", {printed[0]}), "Возврат средств");

    // A print that is done closes the window.
    form_zv_docum other(*session);
    other.open();
    RefundDialog second(other, *session, nullptr, [](QDialog&) { return 0; });
    opened = 0;
    runRefundDialog(
        second,
        [&](QDialog&) {
            ++opened;
            // The signing date alone is enough to pass the date check, as the request date alone
            // was above.
            second.m_DATE_POD->m_setdata(QDate(2024, 3, 4));
            second.cmdPrint->click();
            return second.result();
        },
        [](std::int64_t) { return true; });
    EXPECT_EQ(opened, 1);
    // One row from the first window and one from this one, saved by the print itself.
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 2);
}

TEST_F(RefundRequestWindow, ItsDatePanelsSayADateDoesNotExist) {
    form_zv_docum form(*session);
    form.open();
    run(form, [this](RefundDialog& d) {
        EXPECT_EQ(test::silentOnImpossibleDates(d, answers), QStringList());
    });
}

}  // namespace
}  // namespace vorn::treasury
