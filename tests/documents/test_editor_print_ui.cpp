// The editor window's print buttons: the print command answers the workstation switch, and
// the reference card's button stands beside it.

#include "documents/editor_print.h"
#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "shell/forms/form_changedate.h"

#include <QPushButton>
#include <QTest>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Shows the real editor dialog, checks where its two buttons stand and clicks the print one. SetUp
// puts in the default parameters and nothing switches printing on, so the click has to end in the
// switched-off message with no document written.
class EditorPrintButtons : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }
};

TEST_F(EditorPrintButtons, PrintAnswersTheSwitchAndTheCardStandsBesideIt) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    // The positions compared below are reliable only once the layout has been applied, and show()
    // by itself does not wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* card = w.findChild<QPushButton*>(QStringLiteral("cmdSpravka"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->toolTip(), " Бухгалтерская справка Ф-0504833 ");
    EXPECT_EQ(w.cmdPrint->toolTip(), " Печать документа ");
    EXPECT_EQ(card->geometry().top(), w.cmdPrint->geometry().top());
    EXPECT_GT(card->geometry().left(), w.cmdPrint->geometry().left());
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    // Queued before the click, because click() runs the command at once.
    answers.expect(QString::fromUtf8(EditorPrint::kSwitchedOff));
    w.cmdPrint->click();
    EXPECT_EQ(count("documents"), 0);
}

}  // namespace
