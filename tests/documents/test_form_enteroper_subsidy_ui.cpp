// The subsidy code's picker on the editor's panel: an expense operation chooses among the
// pairs already in use and takes the income code with it; an income operation chooses in
// the classifier and loses its income code; an operation without the article opens nothing.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/grids/form_spr_grid_any.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/form_spr_grid_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Shared by the classifier row, the opening balance and the expectations. It must sort before the
// "200 ..." code, because the income test expects it as the first of the year.
const QString kCode = QStringLiteral("100 0000 1234567890 000  S1");

class EditorSubsidy : public test::EditorDatabase {
protected:
    // The data goes in before the form is initialised. A failed ASSERT here keeps the test body
    // from running, so the tests use form and w without checking them.
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        session->oadm.parameter("2011_plan_sch_", "2", 5, 2024);
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET kbk_r = 1 "
                     u"WHERE schd = '401 20 226' AND schk = '302 26 730'"));
        ASSERT_TRUE(
            db->insert(u"tsp17", {{"fl_year", 2024}, {"dkd", kCode}, {"im", "Субсидия на цели"}}));
        // No balance uses this second code. It makes the classifier longer than the list of pairs
        // in use: two codes against one pair.
        ASSERT_TRUE(db->insert(
            u"tsp17",
            {{"fl_year", 2024}, {"dkd", "200 0000 1234567890 000  S2"}, {"im", "Вторая"}}));
        // Another organisation's opening balance gives the pair.
        ASSERT_TRUE(db->insert(u"ostatb_dop", {{"fl_year", 2024},
                                               {"c_org", 6},
                                               {"dkd", kCode},
                                               {"rasdd", "000 2 02 29999 04 0000 150"}}));
        form = std::make_unique<form_enteroper>(*session);
        ASSERT_TRUE(form->Init());
        w = std::make_unique<EnterOperDialog>(*form, *session);
        // Stands in for running a lookup window modally. The count rises before the answer is
        // asked for, so a rejected window is counted too.
        w->execDialog = [this](QDialog& d) {
            ++opened;
            return answer ? answer(d) : int(QDialog::Rejected);
        };
        w->show();
        // Opens the operation panel, so each test can start by typing its accounts.
        w->cmdDokNew->click();
    }

    // setText does not emit editingFinished, so the signal is sent by hand for each side, debit
    // first and then credit.
    void accounts(const QString& d, const QString& k) {
        for (auto [account, code] :
             {std::pair{w->Cls_text_schD, d}, std::pair{w->Cls_text_schK, k}}) {
            QLineEdit* box = account->Cls_text1->Base_text1;
            box->setText(code);
            emit box->editingFinished();
        }
    }

    // Members are destroyed in reverse order: the window, declared second, goes before the form it
    // was built on.
    std::unique_ptr<form_enteroper> form;
    std::unique_ptr<EnterOperDialog> w;
    // While empty, every window opened is answered as rejected.
    std::function<int(QDialog&)> answer;
    int opened = 0;
};

TEST_F(EditorSubsidy, AnExpenseOperationTakesAPairInUseWithItsIncomeCode) {
    accounts("401 20 226", "302 26 730");
    ASSERT_TRUE(w->Cls_text_ekr1->isEnabled());
    answer = [](QDialog& d) {
        auto& list = static_cast<grids::SprGridAnyDialog&>(d);
        EXPECT_EQ(list.windowTitle().trimmed(), "Классификатор дополнительных кодов");
        // One row, though the classifier holds two codes: only the pair from the opening balance
        // is offered.
        EXPECT_EQ(list.form().rowCount(), 1);
        list.form().setCurrent(0);
        list.findChild<QPushButton*>("cmdOk")->click();
        return int(QDialog::Accepted);
    };
    emit w->txtDkd->lookupRequested(0, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w->txtDkd->text(), kCode);
    EXPECT_EQ(w->txtRasdd->text(), "000 2 02 29999 04 0000 150");
    EXPECT_EQ(w->lblDkd->text().trimmed(), "Субсидия на цели");
    // The list lives only while its window is open.
    EXPECT_FALSE(
        db->scalar(u"SELECT 1 FROM temp.sqlite_master WHERE name = 'tmp_dop_kod_subvenc'"));

    // Closing the window without a choice changes nothing.
    answer = nullptr;
    // The income code's box opens a window as well. The counter is not reset, so 1 becomes 2.
    emit w->txtRasdd->lookupRequested(0, 0);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(w->txtDkd->text(), kCode);
}

TEST_F(EditorSubsidy, AnIncomeOperationChoosesInTheClassifierAndLosesItsIncomeCode) {
    accounts("401 10 151", "201 11 510");
    // Filled in beforehand, so that the empty box expected at the end shows a real clearing.
    w->txtRasdd->setText("000 2 02 29999 04 0000 150");
    answer = [](QDialog& d) {
        auto& grid = static_cast<grids::SprGridDialog&>(d);
        // Pressed without selecting a row, so the result is the row the grid opens on.
        grid.findChild<QPushButton*>("cmdOk")->click();
        return int(QDialog::Accepted);
    };
    emit w->txtDkd->lookupRequested(0, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w->txtDkd->text(), kCode);  // the first code of the year
    EXPECT_TRUE(w->txtRasdd->text().isEmpty());
}

TEST_F(EditorSubsidy, WithoutTheArticleAnExpenseOperationOpensNothing) {
    accounts("201 11 510", "401 10 172");
    ASSERT_FALSE(w->Cls_text_ekr1->isEnabled());
    // Emitting the signal directly reaches its handlers whatever the box's enabled state, so a
    // count of 0 means the handling itself opened no window.
    emit w->txtDkd->lookupRequested(0, 0);
    EXPECT_EQ(opened, 0);
}

}  // namespace
