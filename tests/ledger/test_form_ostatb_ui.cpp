// The balances window over its form: what each mode lets the user reach, the marks and the Del
// key in the grid, the panel's pickers filling one another, and the move dialog's grids.

#include "ledger/form_ostatb_perenos_ui.h"
#include "ledger/form_ostatb_ui.h"
#include "ledger_test.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/marking_dialogs.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using ledger::BalanceWindow;

class BalanceWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }

    std::unique_ptr<BalanceWindow> window() {
        auto w = std::make_unique<BalanceWindow>(editor(), *session);
        w->show();
        QApplication::processEvents();
        return w;
    }
};

TEST_F(BalanceWindowTest, EachModeEnablesItsOwnButtons) {
    bal({"101 11 310", 100});
    auto w = window();
    EXPECT_TRUE(w->cmdInsert->isEnabled());
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdGroupBy->isEnabled());
    EXPECT_FALSE(w->cmd40140ToDoc->isVisible());
    EXPECT_EQ(w->cmdEnableGrid->toolTip(), " Открыть таблицу для редактирования ");
    w->cmdEnableGrid->click();
    EXPECT_TRUE(w->form().editMode());
    EXPECT_FALSE(w->cmdInsert->isEnabled());
    EXPECT_FALSE(w->cls_vidb1->isEnabled());
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_TRUE(w->cmdGroupBy->isEnabled());
    EXPECT_TRUE(w->cmdDelMeans->isEnabled());
    EXPECT_TRUE(w->cmdExit->isEnabled());
    EXPECT_EQ(w->cmdEnableGrid->toolTip(), " Закрыть таблицу от изменений ");
    // Only the columns that are not looked up can be typed into.
    auto* model = w->grdOstatb->model();
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 13)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 20)) & Qt::ItemIsEditable);
    answers.expect("Сохранить изменения ???", ui::kAnswerNo);
    w->cmdEnableGrid->click();
    EXPECT_FALSE(w->form().editMode());
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(BalanceWindowTest, TheSaveQuestionIsAskedOverTheEditedGrid) {
    bal({"101 11 310", 100});
    auto w = window();
    w->cmdEnableGrid->click();
    auto* model = w->grdOstatb->model();
    // Typed into the cell as the user types it.
    w->grdOstatb->setCurrentIndex(model->index(0, 7));
    w->grdOstatb->edit(model->index(0, 7));
    QApplication::processEvents();
    auto* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2 000,50");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(model->data(model->index(0, 7), Qt::DisplayRole).toString(), "2000,50");
    QString shown;
    answers.onUnexpected = [&](const QString&) {
        shown = model->data(model->index(0, 7), Qt::DisplayRole).toString();
    };
    w->cmdEnableGrid->click();
    answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    EXPECT_EQ(shown, "2000,50");
    EXPECT_FALSE(w->form().editMode());
}

// A code pasted into a cell longer than the cell takes is refused whole: the cell kept its start,
// another code, and the save wrote it.
TEST_F(BalanceWindowTest, ACodePastedLongerThanItsCellIsRefusedWhole) {
    bal({"101 11 310", 100});
    auto w = window();
    w->cmdEnableGrid->click();
    auto* model = w->grdOstatb->model();
    // The target article takes ten characters.
    w->grdOstatb->setCurrentIndex(model->index(0, 5));
    w->grdOstatb->edit(model->index(0, 5));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->clear();
    QApplication::clipboard()->setText("01234567890");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "");
    QApplication::clipboard()->setText("0123456789");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "0123456789");
    QTest::keyClick(editor, Qt::Key_Escape);
    answers.expect("Сохранить изменения ???", ui::kAnswerNo);
    w->cmdEnableGrid->click();
}

// The marking dialog of the settings, as the window is given it.
struct CountedMarking : controls::MarkingDialogs {
    void consolidateAny(int, int, const QString&, const QString&, const QString&,
                        const controls::BookCondition&) override {}
    void consolidateVidb(int, int) override { ++opened; }
    int opened = 0;
};

TEST_F(BalanceWindowTest, TheMarkedKindsAreMarkedInTheDialogTheWindowIsGiven) {
    auto w = window();
    CountedMarking marking;
    w->setMarking(&marking);
    w->cls_vidb1->cboVidb->setCurrentIndex(1);
    emit w->cls_vidb1->cboVidb->activated(1);
    ASSERT_TRUE(w->cls_vidb1->cmdVidb->isEnabled());
    w->cls_vidb1->cmdVidb->click();
    EXPECT_EQ(marking.opened, 1);
    EXPECT_EQ(w->form().vidb.chosen(), 1);
}

TEST_F(BalanceWindowTest, SpaceMarksInListModeAndDelClearsTheTypeOfMeansInEditMode) {
    const auto a = bal({"101 11 310", 100});
    ASSERT_TRUE(db->update(u"ostatb", {{"id_means", 4}}, u"c_tab = ?", {a}));
    auto w = window();
    w->grdOstatb->setCurrentIndex(w->grdOstatb->model()->index(0, 13));
    QTest::keyClick(w->grdOstatb, Qt::Key_Space);
    EXPECT_TRUE(w->form().cursor_ostatb()[0].fl_sel);
    EXPECT_EQ(w->grdOstatb->model()
                  ->data(w->grdOstatb->model()->index(0, 0), Qt::BackgroundRole)
                  .value<QColor>(),
              QColor(10, 36, 106));
    QTest::keyClick(w->grdOstatb, Qt::Key_Delete);
    EXPECT_EQ(w->form().rows()[0].id_means, 4);
    w->cmdEnableGrid->click();
    w->grdOstatb->setCurrentIndex(w->grdOstatb->model()->index(0, 13));
    QTest::keyClick(w->grdOstatb, Qt::Key_Space);
    EXPECT_FALSE(w->form().rows()[0].fl_sel);
    QTest::keyClick(w->grdOstatb, Qt::Key_Delete);
    EXPECT_EQ(w->form().rows()[0].id_means, 0);
}

TEST_F(BalanceWindowTest, TheAccountAndTheSubdivisionFillThePickersBesideThem) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0701000000"},
                                         {"cstat", "0210100590"},
                                         {"vrash", "611"},
                                         {"fl_def", 1}}));
    auto w = window();
    QLineEdit* account = w->cls_text_sch1->Cls_text1->Base_text1;
    w->cls_text_sch1->set_value("209 99 560");
    emit account->editingFinished();
    EXPECT_EQ(w->cls_text_an1->get_an(), "03");
    // An income account brings the section of the default subdivision.
    EXPECT_EQ(w->cls_text_fkrRD->get_value(), "0701");
    w->cls_text_podr1->set_value("0701");
    w->cls_text_podr1->check();
    EXPECT_EQ(w->cls_text_fkr1->get_value(), "0701");
    EXPECT_EQ(w->cls_text_kcsr1->get_value(), "0210100590");
    EXPECT_EQ(w->cls_text_kvr1->get_value(), "611");
    w->cls_text_podr1->set_value("");
    w->cls_text_podr1->check();
    EXPECT_EQ(w->cls_text_kcsr1->get_value(), "");
    // An entry through the panel lands in the list.
    w->txtSumD->setValue({50000, 2});
    w->cls_text_sch1->set_value("101 11 310");
    emit account->editingFinished();
    w->cmdInsert->click();
    ASSERT_EQ(w->form().cursor_ostatb().size(), 1u);
    EXPECT_EQ(w->form().cursor_ostatb()[0].sumd, Money::fromWhole(500));
    EXPECT_EQ(w->form().cursor_ostatb()[0].an, "00");
    EXPECT_EQ(w->grdOstatb->model()->rowCount(), 1);
}

// As the user of a budgetary institution entered a balance: kind 4 chosen in the chooser
// without "применить", the account typed after a click into its empty box, a debit, "Ввод".
// The row is in the grid at once, under the kind and month it went in with.
TEST_F(BalanceWindowTest, ARowEnteredUnderTheChosenKindShowsAtOnce) {
    bal({"101 11 310", 100});  // kind 1, which the window opens on
    auto w = window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->grdOstatb->model()->rowCount(), 1);
    const auto& kinds = w->cls_vidb1->filter().rows();
    const int kind4 = int(std::find_if(kinds.begin(), kinds.end(),
                                       [](const auto& r) { return r.code.trimmed() == "4"; }) -
                          kinds.begin());
    ASSERT_LT(kind4, int(kinds.size()));
    w->cls_vidb1->cboVidb->setCurrentIndex(kind4);
    emit w->cls_vidb1->cboVidb->activated(kind4);
    QLineEdit* account = w->cls_text_sch1->Cls_text1->Base_text1;
    QTest::mouseClick(account, Qt::LeftButton, {},
                      QPoint(account->width() - 3, account->height() / 2));
    QTest::keyClicks(account, "201115100");
    EXPECT_EQ(account->text(), "201 11 510");
    emit account->editingFinished();
    w->txtSumD->setValue({16500000, 2});
    w->cmdInsert->click();
    ASSERT_EQ(count("SELECT count(*) FROM ostatb WHERE vidb = '4' AND sch = '201 11 510'"), 1);
    auto* model = w->grdOstatb->model();
    ASSERT_EQ(model->rowCount(), 1) << "the list follows the kind the row went in with";
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "201 11 510");
    EXPECT_EQ(w->form().str_filter.kinds, QStringList{"4"});
}

TEST_F(BalanceWindowTest, TheMoveDialogCarriesADoubleClickedRowDown) {
    bal({"101 11 310", 10, 0, "1", 4});
    bal({"205 21 560", 10, 0, "1", 4});
    ledger::form_ostatb_perenos form(*session);
    form.Init();
    ledger::PerenosDialog d(form, *session);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.grdOstatb->model()->rowCount(), 2);
    EXPECT_EQ(d.grdOstatb->model()->columnCount(), 11);
    d.grdOstatb->setCurrentIndex(d.grdOstatb->model()->index(1, 0));
    d.Button1->click();
    EXPECT_EQ(d.grdOstatb->model()->rowCount(), 1);
    ASSERT_EQ(d.grdOstatb1->model()->rowCount(), 1);
    EXPECT_EQ(d.grdOstatb1->model()->data(d.grdOstatb1->model()->index(0, 0)).toString(),
              "205 21 560");
    d.grdOstatb1->setCurrentIndex(d.grdOstatb1->model()->index(0, 0));
    d.Button2->click();
    EXPECT_EQ(d.grdOstatb1->model()->rowCount(), 0);
}

}  // namespace
}  // namespace vorn::test
