#pragma once

// The code search, opened by name from the administration window (form_findkod).

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::admin {

// Registers form_findkod over `parent`; it runs through `execDialog` and returns when it
// closes, so that the window that opened it shows itself again. The drill-down opens the
// document editor of `editForms` (none: the drill-down opens nothing).
void registerCodeSearchForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                             const std::function<int(QDialog&)>& execDialog,
                             grids::RecordEditForms* editForms);

}  // namespace vorn::admin
