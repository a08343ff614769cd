// The bar of the main menu opens the launch window, one of its kind; while it is open the menu
// is locked, and a change of organisation or date refreshes it.

#include "reporting/form_call_vesko_ui.h"
#include "reporting/reporting_forms_ui.h"
#include "reporting_test.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/app/orgrefresh_ui.h"

#include <QLineEdit>

namespace vorn::test {
namespace {

class ReportingForms : public ReportingTest {
protected:
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(ReportingForms, TheMenuOpensOneLaunchWindowThatFollowsTheOrganisation) {
    reporting::registerForms(forms, *session, main, menu);
    shell::MainMenu bar(forms, menu);
    const shell::MenuBar* entry = nullptr;
    for (const auto& pad : shell::MainMenu::pads()) {
        for (const auto& b : pad.bars) {
            if (b.action.program == "form_call_vesko") {
                entry = &b;
            }
        }
    }
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text, "1 Вызов программы генерирования отчетных форм");
    EXPECT_TRUE(bar.isAvailable(*entry));
    EXPECT_TRUE(bar.choose(*entry));
    const auto open = main.findChildren<reporting::CallVeskoWindow*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(menu.locked());
    EXPECT_TRUE(forms.open(QStringLiteral("form_call_vesko")));
    EXPECT_EQ(main.findChildren<reporting::CallVeskoWindow*>().size(), 1);

    session->oadm.InsertParameter("path_to_vorn_5", "/opt/rk/");
    ASSERT_TRUE(
        db->exec(u"DELETE FROM admin WHERE kod = 'path_to_vorn_5' AND parameter <> "
                 u"'/opt/rk/'"));
    shell::prog_orgrefresh({open[0]}, open[0]);
    EXPECT_EQ(open[0]->txtPath->text(), "/opt/rk/");
    open[0]->close();
    EXPECT_FALSE(menu.locked());
}

}  // namespace
}  // namespace vorn::test
