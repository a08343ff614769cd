#pragma once

// The grouping of opening balances: the rows of one filter netted into one row per
// combination of codes. A plain computation over rows; the editor stores what it gives.

#include "ledger/balance_row.h"

#include <vector>

namespace vorn::ledger {

class BalanceGrouping {
public:
    // Account 201 11 is kept by analytic item, budget kind, extra code and contract only:
    // its settlement account, subdivision, classification, articles, correspondent
    // analytics and type of means are emptied.
    static void clearCash(BalanceRow& row);
    // Where the zero test starts comparing the operation code of an account (1-based): 9 for
    // the settlement accounts whose first operation digit tells debit from credit, else 8.
    static int zeroTestFrom(const QString& sch);

    // The rows to store in place of `source`: one per combination of the 24 code fields, the
    // debit the positive difference and the credit the positive opposite one, in the order
    // each combination first appears. A group is dropped when the rows of its account pair
    // (the zero test) sum to exactly nothing, and so is one netted to both sums empty.
    static std::vector<BalanceRow> group(std::vector<BalanceRow> source);
};

}  // namespace vorn::ledger
