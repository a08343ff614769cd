#include "budget/planreports/plan_print_documents.h"

#include "budget/budget_forms_ui.h"
#include "budget/plan/form_budb.h"
#include "plan_workbook_fixture.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"

#include <QDialog>
#include <QDir>
#include <QTest>
#include <QWidget>

using namespace vorn;
using namespace vorn::budget;

namespace vorn::test {
namespace {

class PlanPrintForms : public PlanWorkbookFixture {
protected:
    PlanOutputPlace place(const QString& folder) {
        PlanOutputPlace p;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = prog.file(folder);
        QDir().mkpath(p.outputFolder);
        return p;
    }

    // The list of a group, with the row standing on `value` chosen (empty: cancelled).
    form_print_documents forms(PlanFormGroup group, const QString& value, const QString& folder,
                               QStringList* listed = nullptr) {
        return form_print_documents(
            *session, group,
            [value, listed](grids::form_select_any_arr& list) {
                grids::SelectAnyArrResult r;
                for (int row = 0; row < list.rows().rowCount(); ++row) {
                    const QString v = list.rows().data(list.rows().index(row, 0)).toString();
                    if (listed) {
                        *listed << v.trimmed();
                    }
                    if (!value.isEmpty() && v.trimmed() == value) {
                        r = {true, value};
                    }
                }
                return r;
            },
            place(folder));
    }

    static QStringList values(const std::vector<PlanPrintForm>& forms) {
        QStringList out;
        for (const PlanPrintForm& f : forms) {
            out << f.kind + ":" + f.code;
        }
        return out;
    }
};

TEST_F(PlanPrintForms, EachGroupListsThePlanReportsOfItsNameAndNoOther) {
    const auto breakdowns = forms(PlanFormGroup::Breakdowns, {}, "a").forms();
    const auto cashPlans = forms(PlanFormGroup::CashPlans, {}, "a").forms();
    EXPECT_EQ(values(cashPlans),
              QStringList({"D:3", "D:4", "D:5", "I:3", "I:6", "R:5", "R:39", "R:21"}));
    EXPECT_EQ(values(breakdowns), QStringList({"D:1", "D:2", "I:1", "I:2", "I:4", "I:5", "R:1",
                                               "R:12", "R:2", "R:10", "R:3", "R:18", "R:7", "R:13",
                                               "R:11", "R:8", "R:22", "R:23", "R:37"}));
    for (const auto& f : breakdowns) {
        // Each is the report of its plan window's list, under the caption it has there.
        EXPECT_TRUE(planReport(f.kind, f.code)) << f.caption.toStdString();
        EXPECT_FALSE(f.caption.contains("Кассовый план")) << f.caption.toStdString();
    }
    EXPECT_EQ(form_print_documents::groupOf(1), PlanFormGroup::Breakdowns);
    EXPECT_EQ(form_print_documents::groupOf(2), PlanFormGroup::CashPlans);
    EXPECT_FALSE(form_print_documents::groupOf(0));
    EXPECT_FALSE(form_print_documents::groupOf(3));
}

// A form printed from the menu is the workbook the plan window's print button makes.
TEST_F(PlanPrintForms, AFormPrintsTheSameWorkbookAsThePlanWindow) {
    struct Case {
        PlanFormGroup group;
        const char* kind;
        const char* code;
    };
    int n = 0;
    for (const Case& c : {Case{PlanFormGroup::Breakdowns, "R", "1"},
                          Case{PlanFormGroup::Breakdowns, "R", "8"},
                          Case{PlanFormGroup::CashPlans, "R", "5"},
                          Case{PlanFormGroup::CashPlans, "R", "21"}}) {
        SCOPED_TRACE(std::string(c.kind) + c.code);
        ++n;
        const QString menuFolder = "menu" + QString::number(n);
        const PlanOutput fromMenu =
            forms(c.group, QString(c.kind) + ":" + c.code, menuFolder).run();
        ASSERT_TRUE(fromMenu.printed);

        form_budb window(*session, c.kind, false);
        ASSERT_TRUE(window.Init());
        PlanPrint button(
            *session, window, [](grids::form_select_any_arr&) { return grids::SelectAnyArrResult{}; },
            place("window" + QString::number(n)));
        const PlanOutput fromWindow = button.print(c.code);
        window.Destroy();
        ASSERT_TRUE(fromWindow.printed);
        EXPECT_EQ(QFileInfo(fromMenu.file).fileName(), QFileInfo(fromWindow.file).fileName());
        const QByteArray menuBytes = readFile(fromMenu.file);
        EXPECT_FALSE(menuBytes.isEmpty());
        EXPECT_TRUE(menuBytes == readFile(fromWindow.file));
    }
}

TEST_F(PlanPrintForms, ACancelledListPrintsNothing) {
    QStringList listed;
    const PlanOutput out = forms(PlanFormGroup::CashPlans, {}, "cancel", &listed).run();
    EXPECT_FALSE(out.printed);
    EXPECT_EQ(listed.size(), 8);
    EXPECT_TRUE(QDir(prog.file("cancel")).entryList(QDir::Files).isEmpty());
}

TEST_F(PlanPrintForms, BothBarsOfThePlanOpenTheirList) {
    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    QStringList titles;
    registerForms(registry, *session, main, [&](QDialog& d) {
        titles << d.windowTitle();
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
            d.show();
            QTest::qWaitForWindowExposed(&d);
            d.grab().save(QString::fromLocal8Bit(to) + "/form_print_documents" +
                          QString::number(titles.size()) + ".png");
        }
        return int(QDialog::Rejected);
    });
    shell::MainMenu menu(registry, lock);
    int bars = 0;
    for (const auto& pad : shell::MainMenu::pads()) {
        std::function<void(const std::vector<shell::MenuBar>&)> walk =
            [&](const std::vector<shell::MenuBar>& list) {
                for (const shell::MenuBar& b : list) {
                    walk(b.popup);
                    if (b.action.program == "form_print_documents") {
                        ++bars;
                        EXPECT_TRUE(menu.isAvailable(b));
                        EXPECT_TRUE(menu.choose(b));
                    }
                }
            };
        walk(pad.bars);
    }
    EXPECT_EQ(bars, 2);
    EXPECT_EQ(titles, QStringList({" Формы бюджетной росписи", " Формы кассового плана"}));
}

}  // namespace
}  // namespace vorn::test
