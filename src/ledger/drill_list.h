#pragma once

// The list of postings behind a figure of a book or statement, as the documents window
// (call_documents) shows it: each posting with its document, the code of its type of means, in
// the order of the documents.

#include "platform/db/sql_condition.h"

#include <QString>

namespace vorn::ledger {

// Which columns of call_documents the list feeds: the operations (set "1"), or the operations
// with both sides' analytics and extra codes (set "3").
enum class DrillColumns { Operations, WithAnalytics };

// `where` selects over operab "o" and documents "d"; `enumerate` is the table of the
// enumerations whose group "010" names the types of means.
db::SqlCondition postingsDrillList(const db::SqlCondition& where, const QString& enumerate,
                                   DrillColumns columns = DrillColumns::Operations);

}  // namespace vorn::ledger
