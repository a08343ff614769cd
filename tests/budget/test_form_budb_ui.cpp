#include "budget_test.h"

#include "budget/plan/form_budb_ui.h"
#include "shell/app/forms.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using budget::form_budb;
using budget::PlanWindow;

class PlanWindowUi : public BudgetTest {};

TEST_F(PlanWindowUi, ShowsTheKindsColumnsTotalsAndOpensTheSettingsByName) {
    plan({.stat = "211", .sum1 = 1000, .sum2 = 0.5});
    plan({.stat = "213", .sum1 = 300});
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    shell::FormRegistry forms;
    QVariantList opened;
    forms.add("form_set_param", [&opened](const QVariantList& args) { opened = args; });
    PlanWindow w(form, *session, &forms);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Бюджетные ассигнования по расходам");
    auto* model = w.grdBudB->model();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), "на 2030 год");
    EXPECT_EQ(model->headerData(19, Qt::Horizontal).toString(), "на 2033 год");
    EXPECT_EQ(model->index(0, 12).data().toString(), "1 000,00");
    EXPECT_FALSE(w.grdBudB->isColumnHidden(5));
    EXPECT_EQ(w.txtSum[0]->text(), "1 300,00");
    EXPECT_EQ(w.txtSum[4]->text(), "1 300,50");
    EXPECT_FALSE(w.cmdCopyToNextYear->isVisible());
    ASSERT_TRUE(w.cmdSetView->isEnabled());
    w.cmdSetView->click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].toInt(), 9);
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    // Ctrl+M, a sum, Ctrl+S: the row is changed and the window is back in browse.
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    EXPECT_FALSE(w.grdBudB->isEnabled());
    EXPECT_FALSE(w.Cls_vidb1->isEnabled());
    EXPECT_EQ(w.cmdAdd->text(), "Сохранить");
    w.txtSums[0]->setValue({150000, 2});
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(w.cmdAdd->text(), "Новая.");
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '211' AND sum1 = 1500"), 1);
    EXPECT_EQ(w.txtSum[0]->text(), "1 800,00");
}

TEST_F(PlanWindowUi, TheIncomeWindowHidesTheExpenditureColumnsAndShowsTheCopyButton) {
    form_budb form(*session, "D", true);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Бюджетные лимиты по доходам");
    EXPECT_FALSE(w.grdBudB->isColumnHidden(1));
    EXPECT_EQ(w.grdBudB->model()->headerData(1, Qt::Horizontal).toString(), "Косгу");
    for (int c : {2, 4, 5, 6}) {
        EXPECT_TRUE(w.grdBudB->isColumnHidden(c));
    }
    EXPECT_TRUE(w.cmdCopyToNextYear->isVisible());
    EXPECT_FALSE(w.cmdSetView->isEnabled());
    EXPECT_FALSE(w.cboPodrazd->isEnabled());
    EXPECT_EQ(w.txtSum[4]->text(), "0,00");
}

}  // namespace
}  // namespace vorn::test
