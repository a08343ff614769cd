// The window of the posting: the requisition in its boxes, the note rebuilt when the number's
// box is left, the type of means cleared by a double click on its label, and a check's
// refusal keeping the window open.

#include "materials/movement/form_menu_provodki_ui.h"
#include "menu_fixture.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vorn::materials {
namespace {

class PostingWindow : public test::MenuDatabase {
protected:
    void SetUp() override {
        MenuDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 1}, {"c_org", kOrg}, {"kod", "01"}, {"im", "Кухня"}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Повар"}}));
        ASSERT_TRUE(
            db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "2"}, {"im", "Субсидии"}}));
    }
    test::ScriptedAnswers answers;
};

TEST_F(PostingWindow, TheNoteFollowsTheNumberAndTheMeansClearOnADoubleClick) {
    const std::int64_t id = requisition(
        {"12", QDate(kYear, 3, 2), 15, {{"105020000001", 10, 450}, {"105020000002", 0.25, 120.5}}});
    const std::int64_t means =
        db->scalar(u"SELECT c_tab FROM table_enumerate WHERE gr = '010' AND kod = '2'")->integer();
    session->oadm.SelectParameter("menu_prov_kodxr", kOrg, {}, "01");
    session->oadm.SelectParameter("menu_prov_kodmol", kOrg, {}, "001");
    session->oadm.SelectParameter("menu_prov_means", kOrg, {}, QString::number(means));
    form_menu_provodki form(*session, id);
    MenuProvodkiDialog dialog(form, *session);
    dialog.show();
    QTest::qWaitForWindowExposed(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Проводка документа");
    EXPECT_EQ(dialog.txtNote->text(), "Меню-требования №12 за 02.03.2024");
    EXPECT_EQ(dialog.grdLines->rowCount(), 2);
    EXPECT_EQ(dialog.Cls_text_xr1->get_kod(), "01");
    EXPECT_EQ(dialog.Cls_txt_spr_enum1->key(), means);
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        dialog.grab().save(QString::fromLocal8Bit(to) + "/form_menu_provodki.png");
    }
    dialog.txtNumber->setText("13");
    emit dialog.txtNumber->editingFinished();
    EXPECT_EQ(dialog.txtNote->text(), "Меню-требования №13 за 02.03.2024");
    QTest::mouseDClick(dialog.lblMeans, Qt::LeftButton);
    EXPECT_EQ(dialog.Cls_txt_spr_enum1->key(), 0);
    // No budget kind of its own ("*" at the chooser's first row): refused, the window stays.
    form.budjet = "*";
    answers.expect("Данную операцию можно проводить только по определенному виду бюджета !!!");
    EXPECT_FALSE(form.cmdPost());
    EXPECT_EQ(count("documents"), 0);
}

}  // namespace
}  // namespace vorn::materials
