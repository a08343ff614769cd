#include "parentalfees/reports/form_rod_othet_ui.h"
#include "report_fixture.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

class OthetWindow : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        form.Init({QDate(2024, 3, 15), kSettlementsKind, 0, 0});
        dialog = std::make_unique<OthetDialog>(form, date, ui);
    }
    void TearDown() override {
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            dialog->show();
            dialog->grab().save(qEnvironmentVariable("VORN_GRAB") + "/form_rod_othet.png");
        }
    }

    int printed = 0;
    form_rod_othet form{*db, ui, oorg, 5, [this](const FeeReport&, PrintValues&) {
                            ++printed;
                            return true;
                        }};
    std::unique_ptr<OthetDialog> dialog;
};

TEST_F(OthetWindow, TheOptionsFollowTheSelectedReport) {
    dialog->show();
    EXPECT_EQ(dialog->m_List->count(), 31);
    EXPECT_FALSE(dialog->m_SortCombo->isVisible());
    EXPECT_FALSE(dialog->m_RodPlataSummaPred->isVisible());
    dialog->m_List->setCurrentRow(8);
    EXPECT_TRUE(dialog->m_SortCombo->isVisible());
    EXPECT_TRUE(dialog->RP_Dety_Group->isVisible());
    EXPECT_EQ(dialog->m_SortCombo->count(), 4);
    EXPECT_EQ(dialog->m_SortCombo->currentIndex(), 0);
    dialog->m_List->setCurrentRow(15);
    EXPECT_FALSE(dialog->m_SortCombo->isVisible());
    EXPECT_TRUE(dialog->m_RodPlataSummaPred->isVisible());
    EXPECT_EQ(dialog->m_RodPlataSummaPred->value(), 2140.0);
    dialog->m_RodPlataSummaPred->setValue(-5);
    EXPECT_EQ(dialog->m_RodPlataSummaPred->value(), 0.0) << "zero or less becomes 0.00 at once";
    EXPECT_EQ(form.prepaymentSum().toString(), "0.00");
}

TEST_F(OthetWindow, PrintingTakesTheWindowsChoicesAndCloses) {
    dialog->show();
    dialog->m_Check1->setChecked(true);
    dialog->Command1->click();
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(form.lastValues().bEnableNull);
    EXPECT_EQ(form.lastValues().dDate, QDate(2024, 3, 1));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(OthetWindow, AGuardKeepsTheWindowOpen) {
    dialog->show();
    dialog->m_List->setCurrentRow(11);
    answers.expect("Произошла ошибка при выборе группы");
    dialog->Command1->click();
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.finished());
    // A double click on a row prints it at once.
    dialog->m_List->setCurrentRow(0);
    emit dialog->m_List->itemDoubleClicked(dialog->m_List->item(0));
    EXPECT_EQ(printed, 1);
}

TEST_F(OthetWindow, AnEndTypedInPartIsRefusedNotTakenForNone) {
    dialog->show();
    QLineEdit* end = dialog->m_dDateEndFn->m_Edit->m_Date;
    end->setFocus();
    QTest::keyClicks(end, "31.05");
    answers.expect("Дата окончания периода введена не полностью");
    dialog->Command1->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(printed, 0) << "the month's end was printed in place of the day typed";
    EXPECT_TRUE(dialog->isVisible());
    // Completed, it is the period's end; cleared, the month's end.
    QTest::keyClicks(end, "2024");
    dialog->Command1->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(form.lastValues().dDateFn, QDate(2024, 5, 31));
}

TEST_F(OthetWindow, TheMergeTickIsStoredWhenTheWindowClosesWithoutPrinting) {
    dialog->show();
    dialog->m_List->setCurrentRow(8);
    dialog->RP_Dety_Group->setChecked(true);
    dialog->reject();
    form.Destroy();
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(oorg.GetParamAdmins(QString::fromUtf8(form_rod_othet::kMergeOption)), "T");
}

}  // namespace
}  // namespace vorn::test
