#pragma once

// The journal window's copy button, its payment-register export and the add and edit picture
// buttons with the edit button's menu, hooked into a journal window.

#include "documents/form_enterdoc_new_ui.h"

#include <functional>

class QDialog;
class QMenu;
class QToolButton;

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

// The payment-order register's export dialog form_select_list at a top and a left.
using SelectListOpener = std::function<void(int top, int left)>;

// Connects the copy button, the register button and the add and edit pictures, and gives the
// edit picture its menu. The register button stays disabled while no export dialog is given (it
// comes with the payment files).
void hookJournalCopy(JournalWindow& window, shell::Session& session,
                     const std::function<int(QDialog&)>& execDialog,
                     SelectListOpener form_select_list = {});

// The edit picture's menu that the hook made, found by name.
QMenu* cmdEditPicMenu(JournalWindow& window);

}  // namespace vorn::documents
