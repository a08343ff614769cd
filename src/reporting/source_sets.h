#pragma once

// Step 3: where the run reads documents, operations and opening balances. Without the
// speed-up the tables themselves; with it three cursors taken once at the start of the run,
// holding only the rows of the report period, which every later query of the run reads in
// place of the tables.

#include "reporting/run_values.h"

#include <QString>

#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

struct SourceSets {
    QString s_documents = QStringLiteral("documents");
    QString s_operab = QStringLiteral("operab");
    QString s_ostatb = QStringLiteral("ostatb");
    bool cursors = false;  // the three names are cursors of this run
};

// Nothing when a cursor could not be made (the handler has been told); the cursors made so
// far are dropped then.
std::optional<SourceSets> takeSourceSets(shell::Session& session, const RunValues& values,
                                         bool speedUp);
// The end of the run: the cursors are dropped; the tables stay as they are.
void closeSourceSets(shell::Session& session, const SourceSets& sets);

}  // namespace vorn::reporting
