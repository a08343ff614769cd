// The buttons of the updates in the administration window: enabled once registered, each
// asking its question first.

#include "admin/form_admin_ui.h"
#include "admin/updates/code_update.h"
#include "admin/updates/income_codes.h"
#include "admin/updates/okof_move.h"
#include "admin/updates/update_buttons.h"
#include "admin_test.h"
#include "shell/app/forms.h"

#include <QPushButton>

namespace vorn::admin {
namespace {

class UpdateButtons : public test::AdminTest {};

TEST_F(UpdateButtons, TheThreeButtonsAreEnabledAndAskBeforeTheyChangeAnything) {
    shell::FormRegistry forms;
    updates::registerButtons(forms, *session);
    auto* window = new AdminWindow(std::make_unique<form_admin>(*session, menuLock), forms);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        window->grab().save(QString::fromLocal8Bit(to) + "/form_admin_updates.png");
    }
    struct Case {
        const char* button;
        QString question;
    };
    for (const Case& c : {Case{"cmdCodeUpdate", updates::kUpdateQuestion},
                          Case{"cmdCodeUpdateDoh", updates::kIncomeQuestion},
                          Case{"Command14", updates::kOkofQuestion}}) {
        SCOPED_TRACE(c.button);
        QPushButton* b = window->button(QString::fromLatin1(c.button));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isEnabled());
        answers.expect(c.question, ui::kAnswerNo);
        b->click();
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(session->oadm.SelectParameter("okof_2017", {}, {}, "0"), "0");
    window->button("cmdExit")->click();
}

}  // namespace
}  // namespace vorn::admin
