#pragma once

// The journal's print command with its menu shown as a dialog over the journal.

#include "documents/form_enterdoc_new_ui.h"

namespace vorn::shell {
class Session;
}

namespace vorn::output {

// The print of a journal's document; the print windows of later subsystems are not given yet,
// so their kinds print nothing.
documents::JournalPrintCommand journalPrintCommand(shell::Session& session);

}  // namespace vorn::output
