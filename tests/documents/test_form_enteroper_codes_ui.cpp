// The code fields of the editor's panel in the window: a subdivision typed short fills the
// classification beside it, an absent purpose code is told and kept.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vorn;
using namespace vorn::documents;

namespace {

class CodeFieldsWindow : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                             {"fl_year", 2024},
                                             {"kod", "0709000000"},
                                             {"org", "школа"},
                                             {"cstat", "0220000590"},
                                             {"vrash", "244"}}));
    }

    void leave(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
        QApplication::processEvents();
    }
};

TEST_F(CodeFieldsWindow, ASubdivisionFillsTheClassificationAndAWrongPurposeCodeStays) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    ASSERT_TRUE(form.panelOpen());
    leave(w.txtPodr, "07");
    EXPECT_EQ(w.txtPodr->text(), "0700000000");  // typed short: padded
    EXPECT_EQ(form.panel.podrazd, "0700000000");
    EXPECT_EQ(form.panel.razdel, "");  // no such subdivision
    leave(w.txtPodr, "0709");
    EXPECT_EQ(w.txtPodr->text(), "0709000000");
    EXPECT_EQ(w.Cls_text_fkr1->get_value(), "0709");
    EXPECT_EQ(w.Cls_text_kcsr1->get_value(), "0220000590");
    EXPECT_EQ(w.Cls_text_kvr1->get_value(), "244");

    answers.expect("Статья введена неверно.");
    leave(w.txtStDop, "99");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.txtStDop->text(), "99");
    EXPECT_EQ(w.lblStDop->text(), "");
}

}  // namespace
