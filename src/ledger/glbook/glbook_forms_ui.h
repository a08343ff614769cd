#pragma once

// The general ledger window, which the menu opens by name.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class Blokirovka;
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::controls {
class MarkingDialogs;
}
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

// form_glbook_new, a window of its own beside the menu that it locks while it is open; its
// drill-down opens the documents through `editForms`, and `marking` marks the budget kinds
// of its chooser.
void registerGlbookForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                         const std::function<int(QDialog&)>& execDialog,
                         shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                         const grids::RecordEditForms* editForms);

}  // namespace vorn::ledger
