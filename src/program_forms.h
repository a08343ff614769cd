#pragma once

// The subsystems joined onto the start-up: every form the menu and the other forms open, with
// what their windows share for the whole run.

#include "documents/editor_print.h"
#include "settings/form_consolidate_ui.h"
#include "shell/app/budprg_rxm_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <optional>

namespace vorn {

// What the windows of every subsystem share; it outlives the program's start and its forms.
struct ProgramParts {
    // The edit forms that the record reference windows open by name, of every subsystem.
    grids::RecordEditForms editForms;
    std::optional<documents::PrintWindows> printing;
    std::optional<settings::ConsolidationDialogs> journalMarking;
};

// Hands the start-up the registration of every subsystem's forms, made once the session is
// there; `parts` is kept for as long as `program`.
void joinSubsystems(shell::budprg_rxm& program, ProgramParts& parts);

}  // namespace vorn
