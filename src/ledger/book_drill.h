#pragma once

// The postings behind one amount of a computed budget book, and the way back onto its line
// once the book is computed again. What is listed follows the computation as it was run (its
// selections, sides and options), never the window's controls as they stand now.

#include "ledger/book_views.h"
#include "platform/db/sql_condition.h"
#include "ui/grids/grid_condition.h"

#include <optional>

namespace vorn::ledger {

struct BookDrill {
    db::SqlCondition statement;   // the list of postings, for call_documents
    QString variant;              // its column set: "3" for the income books, "1" for the others
    grids::GridCondition refind;  // the same line in the cursor of a new computation
};

// The amount in grid column `column` (the grid's mark column being 1, so entry n of the
// column set is column n + 1) of `line`. Nothing on the total, on a depreciation line and in a
// column that holds no amount of postings (the plan, the codes, the names); opening balances
// are never listed, only postings.
std::optional<BookDrill> bookDrillDown(const BookResult& book, const BookLine& line, int column,
                                       const QString& enumerate);

}  // namespace vorn::ledger
