#pragma once

// The list of postings behind a figure of a book or statement, as the documents window
// (call_documents, column set "1") shows it: each posting with its document, the code of its
// type of means, in the order of the documents.

#include "platform/db/sql_condition.h"

#include <QString>

namespace vorn::ledger {

// `where` selects over operab "o" and documents "d"; `enumerate` is the table of the
// enumerations whose group "010" names the types of means.
db::SqlCondition postingsDrillList(const db::SqlCondition& where, const QString& enumerate);
// The same with the analytics and extra codes of both sides (column set "3").
db::SqlCondition analyticsDrillList(const db::SqlCondition& where, const QString& enumerate);

}  // namespace vorn::ledger
