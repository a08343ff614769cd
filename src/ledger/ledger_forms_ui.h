#pragma once

// The forms of the balances and books that the menu opens by name.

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

// form_ostatb, a window of its own beside the menu that it locks while it is open, and
// form_ostatb_perenos, which it opens modally through `execDialog`; `marking` marks the budget
// kinds of their choosers. form_zurnals_new, the journals of operations, locks the menu the same
// way and opens a posting's document in the editor that `editForms` holds; so does
// form_aktsverki, the acts of reconciliation, which follows a change of organisation or date.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog, shell::Blokirovka& menuLock,
                   controls::MarkingDialogs* marking = nullptr,
                   const grids::RecordEditForms* editForms = nullptr);

}  // namespace vorn::ledger
