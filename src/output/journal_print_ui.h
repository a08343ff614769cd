#pragma once

// The journal's print command with its menu shown as a dialog over the journal.

#include "documents/editor_print.h"
#include "documents/form_enterdoc_new_ui.h"

namespace vorn::shell {
class Session;
}

namespace vorn::output {

// The print of a journal's document through the print windows given; a kind whose window is
// not given prints nothing.
documents::JournalPrintCommand journalPrintCommand(shell::Session& session,
                                                   documents::PrintWindows windows = {});

}  // namespace vorn::output
