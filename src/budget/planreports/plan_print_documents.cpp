#include "budget/planreports/plan_print_documents.h"

#include "budget/plan/form_budb.h"
#include "shell/services/session.h"

namespace vorn::budget {

namespace {

// A form's value in the list: its window's kind and its code.
QString valueOf(const PlanPrintForm& f) {
    return f.kind + QLatin1Char(':') + f.code;
}

bool belongs(PlanFormGroup group, const QString& caption) {
    if (group == PlanFormGroup::CashPlans) {
        return caption.contains(QStringLiteral("кассовый план"), Qt::CaseInsensitive);
    }
    return caption.contains(QStringLiteral("роспис"), Qt::CaseInsensitive);
}

}  // namespace

form_print_documents::form_print_documents(shell::Session& session, PlanFormGroup group,
                                           Chooser chooser, PlanOutputPlace place)
    : s_(session), group_(group), chooser_(std::move(chooser)), place_(std::move(place)) {}

std::optional<PlanFormGroup> form_print_documents::groupOf(int argument) {
    switch (argument) {
        case 1:
            return PlanFormGroup::Breakdowns;
        case 2:
            return PlanFormGroup::CashPlans;
        default:
            return std::nullopt;
    }
}

QString form_print_documents::caption(PlanFormGroup group) {
    return group == PlanFormGroup::CashPlans ? QStringLiteral(" Формы кассового плана")
                                             : QStringLiteral(" Формы бюджетной росписи");
}

PlanMenuContext form_print_documents::context() const {
    return {s_.pub.m_year, s_.odate.GetDate(), false};
}

std::vector<PlanPrintForm> form_print_documents::forms() const {
    std::vector<PlanPrintForm> out;
    for (const QString& kind : {kIncomePlan, kSourcesPlan, kExpenditurePlan}) {
        for (const PlanMenuRow& r : planReportMenu(kind, context())) {
            const QString caption = r.caption.trimmed();
            if (belongs(group_, caption)) {
                out.push_back({kind, r.code.trimmed(), caption});
            }
        }
    }
    return out;
}

grids::form_select_any_arr form_print_documents::chooser() const {
    grids::SelectArray rows;
    for (const PlanPrintForm& f : forms()) {
        rows.push_back({valueOf(f), QStringLiteral("     ") + f.caption});
    }
    return grids::form_select_any_arr(grids::XValue(), grids::XValue(), std::move(rows), 2,
                                      QStringLiteral("0,700"), grids::XValue(), 480, 740);
}

std::optional<PlanPrintForm> form_print_documents::chosen(
    const grids::SelectAnyArrResult& result) const {
    if (!result.m_Flag_SelectAny) {
        return std::nullopt;
    }
    for (const PlanPrintForm& f : forms()) {
        if (valueOf(f) == result.m_String_SelectAny.trimmed()) {
            return f;
        }
    }
    return std::nullopt;
}

PlanOutput form_print_documents::run() {
    grids::form_select_any_arr list = chooser();
    const auto form = chosen(chooser_(list));
    if (!form) {
        return {};
    }
    return print(*form);
}

PlanOutput form_print_documents::print(const PlanPrintForm& form) {
    form_budb window(s_, form.kind, false);
    if (!window.Init()) {
        return {};  // the working year is closed: the plan says so
    }
    PlanPrint printing(s_, window, chooser_, place_);
    const PlanOutput out = printing.print(form.code);
    window.Destroy();
    return out;
}

}  // namespace vorn::budget
