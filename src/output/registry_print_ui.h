#pragma once

// The journal's "Приказ 61н" with its menu shown as a dialog over the journal, and the
// menu's box that hands the saved form on.

#include "documents/form_enterdoc_new_ui.h"
#include "output/registry_print.h"
#include "ui/grids/form_select_any_arr_ui.h"

class QCheckBox;

namespace vorn::output {

// form_select_any_arr with a box that asks for the hand-off of the printed form.
class RegistryMenuDialog : public grids::SelectAnyArrDialog {
    Q_OBJECT
public:
    RegistryMenuDialog(grids::form_select_any_arr& form, QWidget* parent = nullptr);
    QCheckBox* chkToEdo;

    // The code chosen with the box's state; nothing when no row was chosen.
    static std::optional<RegistryPrint::Choice> run(grids::form_select_any_arr& form,
                                                    QWidget* parent = nullptr);
};

documents::JournalRegistryCommand journalRegistryCommand(shell::Session& session);

}  // namespace vorn::output
