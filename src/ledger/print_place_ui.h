#pragma once

// The print place of a window of the session: its organisation, working date and setting of
// the engine, the program's templates and the output folder, a cursor named for this print.

#include "ledger/print_place.h"

namespace vorn::shell {
class Session;
}

namespace vorn::ledger {

PrintPlace sessionPrintPlace(shell::Session& session, const QString& cursorPrefix);

}  // namespace vorn::ledger
