// The editor's window applies what the pair rules decide when an account is left: the
// correspondence's name, the expense classification opened or emptied and closed, the flag
// boxes, "мат. учет"; and from 2022 the transfer expense kind in analytic article 2's place.
// With VORN_SHOT the window is saved there as a picture, to be looked at.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "shell/services/cls_document.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vorn;
using namespace vorn::documents;

namespace {

class EditorPairs : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        session->oadm.parameter("2011_plan_sch_", "2", 5, 2024);
        // The expense pair opens the classification through its flag, whatever the chart says.
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET kbk_r = 1, im = 'Расходы на услуги' "
                     u"WHERE schd = '401 20 226' AND schk = '302 26 730'"));
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET im = 'Поступления' "
                     u"WHERE schd = '201 11 510' AND schk = '401 10 172'"));
    }

    void type(controls::cls_text_sch* account, const QString& code) {
        QLineEdit* box = account->Cls_text1->Base_text1;
        box->setText(code);
        emit box->editingFinished();
    }

    test::ScriptedAnswers answers;
};

TEST_F(EditorPairs, LeavingAnAccountAppliesTheRulesOfThePair) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();

    // With the credit still empty nothing is decided, not even the caption.
    type(w.Cls_text_schD, "401 20 226");
    EXPECT_TRUE(w.lblImKorSch->text().isEmpty());
    EXPECT_FALSE(w.Cls_text_ekr1->isEnabled());

    type(w.Cls_text_schK, "302 26 730");
    EXPECT_EQ(w.lblImKorSch->text(), "Расходы на услуги");
    EXPECT_TRUE(w.Cls_text_ekr1->isEnabled());
    EXPECT_TRUE(w.txtPodr->isEnabled());
    EXPECT_TRUE(w.txtStAn->isEnabled());
    EXPECT_EQ(w.Cls_text_ekr1->get_value(), "226");  // from the group of the 302 account
    EXPECT_TRUE(w.chkBO_Next->isEnabled());
    EXPECT_TRUE(w.chkNot_KassOp->isEnabled());
    EXPECT_FALSE(w.chkBackKass->isEnabled());
    EXPECT_FALSE(w.txtStAn3->isEnabled());
    EXPECT_FALSE(w.cmdMat->isEnabled());
    w.txtStAn->setText("01");
    w.chkBO_Next->setChecked(true);
    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w.resize(1200, 720);
        if (QTest::qWaitForWindowExposed(&w)) {
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(shot) + "_pairs.png");
        }
    }

    // A pair without the classification empties and closes it; "БО на следующий год" is
    // left as the earlier pair had it.
    type(w.Cls_text_schD, "201 11 510");
    type(w.Cls_text_schK, "401 10 172");
    EXPECT_EQ(w.lblImKorSch->text(), "Поступления");
    EXPECT_FALSE(w.Cls_text_ekr1->isEnabled());
    EXPECT_TRUE(w.Cls_text_ekr1->get_value().trimmed().isEmpty());
    EXPECT_FALSE(w.txtStAn->isEnabled());
    EXPECT_TRUE(w.txtStAn->text().isEmpty());
    EXPECT_TRUE(w.chkBack_Old_Y->isEnabled());
    EXPECT_TRUE(w.chkBack_Old_D->isEnabled());
    EXPECT_FALSE(w.chkBackKass->isEnabled());
    EXPECT_TRUE(w.chkBO_Next->isEnabled());
    EXPECT_TRUE(w.chkBO_Next->isChecked());

    // An account of class 1 lets the material lines open; an unknown pair is named so.
    type(w.Cls_text_schD, "101 12 310");
    type(w.Cls_text_schK, "401 10 172");
    EXPECT_EQ(w.lblImKorSch->text(), "Такой корреспонденции НЕТ !");
    EXPECT_TRUE(w.cmdMat->isEnabled());

    w.cmdProvCancel->click();
    EXPECT_FALSE(w.cmdMat->isEnabled());
    EXPECT_FALSE(w.chkBack_Old_Y->isEnabled());
}

TEST_F(EditorPairs, TheMaterialButtonOpensTheGivenWindowOnTheLinesAndTheAmountFollows) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    int opened = 0;
    PrintWindows print;
    print.form_dvimat =
        [&](const shell::cls_Document& d, int mode,
            const std::vector<MaterialLine>& lines) -> std::optional<std::vector<MaterialLine>> {
        ++opened;
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(d.Get_o_schd(), "101 12 310");
        std::vector<MaterialLine> out = lines;
        out.push_back({.id = d.GetId(),
                       .kodoper = "20",
                       .kodmat = "M",
                       .kolmat = Quantity::fromWhole(2),
                       .summat = Money::fromUnits(4050)});
        return out;
    };
    EnterOperDialog w(form, *session, nullptr, print);
    w.show();
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "101 12 310");
    type(w.Cls_text_schK, "401 10 172");
    ASSERT_TRUE(w.cmdMat->isEnabled());
    w.cmdMat->click();
    w.cmdMat->click();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(form.lists().lines().size(), 2u);
    EXPECT_EQ(w.txtSum->money(), Money::fromUnits(8100));
}

TEST_F(EditorPairs, TheKindButtonOfAnExtraCodeRunsTheRulesAgain) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "201 11 510");
    type(w.Cls_text_schK, "401 10 172");
    ASSERT_FALSE(w.Cls_text_ekr1->isEnabled());
    // A debit side that may carry an income code or the expense classification.
    w.Cls_text_dohD->set_array_var_kbk("Д", "Р");
    w.Cls_text_dohD->clear_values("Д");
    w.Cls_text_dohD->cmdVariant->click();
    ASSERT_EQ(w.Cls_text_dohD->get_variant(), "Р");
    EXPECT_TRUE(w.Cls_text_ekr1->isEnabled());
    EXPECT_TRUE(w.txtPodr->isEnabled());
    EXPECT_FALSE(w.txtStAn3->isEnabled());
    w.Cls_text_dohD->cmdVariant->click();
    ASSERT_EQ(w.Cls_text_dohD->get_variant(), "Д");
    EXPECT_FALSE(w.Cls_text_ekr1->isEnabled());
    EXPECT_TRUE(w.txtStAn3->isEnabled());  // the income section
}

TEST_F(EditorPairs, From2022AGratuitousTransferShowsItsExpenseKindInPlaceOfArticle2) {
    session->pub.m_year = 2022;
    session->odate.SetCurDate(QDate(2022, 3, 15));
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "014"}, {"kod", "244"}, {"im", "Закупка"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"koddok", "01"},
                                          {"numdok", "3"},
                                          {"datecreate", QDate(2022, 3, 1)},
                                          {"datdok", QDate(2022, 3, 1)}}));
    const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    for (const auto& [d, k, statan2] : {std::tuple{"401 20 241", "101 34 410", "244"},
                                        std::tuple{"401 20 226", "302 26 730", "05"}}) {
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", d},
                                           {"schk", k},
                                           {"sumop", 10.0},
                                           {"vidb", "1"},
                                           {"statan2", statan2}}));
    }
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_EQ(w.grdProv->model()->rowCount(), 2);

    w.grdProv->selectRow(0);
    EXPECT_EQ(w.Label21->text(), "ПЕРЕДАЧА:");
    EXPECT_TRUE(w.Label21->font().bold());
    EXPECT_TRUE(w.txtStAn2->isHidden());
    EXPECT_FALSE(w.Cls_txt_spr_enum_kvr_peredacha->isHidden());
    EXPECT_EQ(w.Cls_txt_spr_enum_kvr_peredacha->get_kod(), "244");

    w.grdProv->selectRow(1);
    EXPECT_EQ(w.Label21->text(), "Ст. А2:");
    EXPECT_FALSE(w.Label21->font().bold());
    EXPECT_FALSE(w.txtStAn2->isHidden());
    EXPECT_EQ(w.txtStAn2->text(), "05");
    EXPECT_TRUE(w.Cls_txt_spr_enum_kvr_peredacha->isHidden());
}

TEST_F(EditorPairs, Before2022ArticleTwoAlwaysShows) {
    session->pub.m_year = 2021;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "401 20 241");
    type(w.Cls_text_schK, "101 34 410");
    EXPECT_EQ(w.Label21->text(), "Ст. А2:");
    EXPECT_FALSE(w.txtStAn2->isHidden());
    EXPECT_TRUE(w.Cls_txt_spr_enum_kvr_peredacha->isHidden());
}

}  // namespace
