#pragma once

// form_print_documents: the plan print forms of the main menu. The budget breakdown forms (1)
// and the cash plan forms (2) are the plan reports of the plan windows that carry those
// names; a form chosen here is that report, computed and printed as the print button of its
// plan window does it, over the window's plan as it opens.

#include "budget/planreports/plan_print.h"
#include "budget/planreports/plan_report_menu.h"
#include "ui/grids/form_select_any_arr.h"

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::budget {

enum class PlanFormGroup { Breakdowns = 1, CashPlans = 2 };

struct PlanPrintForm {
    QString kind;  // the plan window's kind: "D", "I" or "R"
    QString code;  // the report's code in that window's list
    QString caption;
};

class form_print_documents {
public:
    using Chooser = PlanPrint::Chooser;

    form_print_documents(shell::Session& session, PlanFormGroup group, Chooser chooser,
                         PlanOutputPlace place);

    // The group of a menu argument; nothing for another value.
    static std::optional<PlanFormGroup> groupOf(int argument);
    static QString caption(PlanFormGroup group);

    // The forms of the group, incomes, sources and expenditure in the plan windows' order.
    std::vector<PlanPrintForm> forms() const;
    // The list of the forms, standing on the first.
    grids::form_select_any_arr chooser() const;
    // The form the list's result names; nothing when the user cancelled.
    std::optional<PlanPrintForm> chosen(const grids::SelectAnyArrResult& result) const;

    // The list, the choice (cancel: nothing, silently), the form printed.
    PlanOutput run();
    // The form printed by its plan window's print path.
    PlanOutput print(const PlanPrintForm& form);

private:
    PlanMenuContext context() const;

    shell::Session& s_;
    PlanFormGroup group_;
    Chooser chooser_;
    PlanOutputPlace place_;
};

}  // namespace vorn::budget
