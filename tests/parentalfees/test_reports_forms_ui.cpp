#include "parentalfees/parentalfees_forms_ui.h"

#include "parentalfees/reports/form_rod_othet_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class ReportForms : public test::ShellDatabase {
protected:
    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// The hub's report button opens the chooser by name with the working date, the kind and the
// current group and child; the stored merge switch is written when it closes.
TEST_F(ReportForms, TheChooserOpensByNameFromTheHub) {
    session->pub.m_kodorg = 5;
    int shown = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* window = qobject_cast<reports::OthetDialog*>(&d);
        if (window) {
            ++shown;
            EXPECT_EQ(window->windowTitle(), " Отчёты...");
            EXPECT_EQ(window->m_List->count(), 31);
            EXPECT_EQ(window->m_List->currentRow(), 0);
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(forms.has("form_rod_othet"));
    EXPECT_TRUE(forms.open("form_rod_othet", {QDate(2024, 3, 15), 9, qlonglong(1), qlonglong(2)}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(session->oorg.GetParamAdmins("RP_Dety_Group"), "F");
    EXPECT_EQ(session->oorg.GetParamAdmins("m_RodPlataSummaPred"), "2140.00");
}

}  // namespace
