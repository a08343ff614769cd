#pragma once

// The list of suspicious postings, a form of the shell whose listings are grids: registered
// here with the drill-down that opens them.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::grids {

// Registers form_work_on_error, opened modally over `parent` through `execDialog`.
void registerCheckListForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::grids
