#pragma once

// A working year that the delivered reference data does not reach (a year after the last one
// delivered) starts without a chart of accounts, so nothing can be entered in it. Its least
// filling: the chart of accounts, the correspondences, the budget kinds and the classification
// tables of the latest filled year before it, copied into it.

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <optional>

namespace vorn::shell {

class YearFill {
public:
    explicit YearFill(db::Database& db) : db_(db) {}

    // The latest year before `year` whose chart and correspondences hold 50 rows each.
    std::optional<int> sourceFor(int year);
    // Copies the rows of `from` into `to` in one transaction. A row whose code `to` holds
    // already is not copied, so nothing present changes; the second entries of a copied pair
    // name the pairs of `to`. False, with nothing changed, when a statement fails.
    bool copy(int from, int to);
    // Offers the copy for a year that is not open, after the open-year test's message: asks,
    // and on Yes copies. True when the year is open afterwards.
    bool offer(int year, ui::Ui& ui);

private:
    db::Database& db_;
};

}  // namespace vorn::shell
