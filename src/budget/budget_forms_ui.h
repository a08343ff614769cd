#pragma once

// The forms of the budget plan that the menu opens by name: form_budb (modal, with its plan
// kind and limits flag), form_ostat_transfert (a window of its own) and the plan print forms
// form_print_documents (1: budget breakdowns, 2: cash plans).

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::controls {
class MarkingDialogs;
}

namespace vorn::budget {

// `marking` marks the budget kinds of their choosers.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   controls::MarkingDialogs* marking = nullptr);

}  // namespace vorn::budget
