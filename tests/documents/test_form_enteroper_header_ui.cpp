// The header of the editor's window: a wrong kind is refused in its field, a right one shows
// its names and the proposed number. With VORN_SHOT the window is saved there as a picture.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "shell/forms/form_changedate.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace vorn;
using namespace vorn::documents;

namespace {

class HeaderWindow : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"koddok", "40"},
                                              {"numdok", "17"},
                                              {"datecreate", QDate(2024, 2, 1)},
                                              {"datdok", QDate(2024, 2, 1)}}));
    }

    void leave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        emit field->editingFinished();
        QApplication::processEvents();
    }
};

TEST_F(HeaderWindow, AWrongKindKeepsTheFocusAndARightOneShowsItsNamesAndNumber) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    answers.expect("Тип документа введен неверно.", ui::kAnswerOk);
    leave(w.txtKodDok, "77");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.lblKodNaim->text(), " НЕВЕРНЫЙ ТИП ДОКУМЕНТА !!!");
    EXPECT_EQ(QApplication::focusWidget(), w.txtKodDok);
    EXPECT_EQ(w.txtNumDok->text(), "");

    leave(w.txtKodDok, "40");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.lblKodVid->text(), "АО");
    EXPECT_EQ(w.lblKodNaim->text(), "Авансовый отчет (ф. 0504505)");
    EXPECT_EQ(w.txtNumDok->text(), "18");

    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w.resize(1200, 720);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(shot)));
    }
}

}  // namespace
