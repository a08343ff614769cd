#pragma once

// The ticks of a statement grid: any row ticked by hand, the header ticking or unticking the
// detail rows only, the running sums of every ticked row (hidden ones too), the summary rows
// hidden or shown, and the highlight following the current row.

#include "platform/db/fixed.h"

#include <vector>

namespace vorn::ledger {

class TickedRows {
public:
    struct Row {
        Money sumd;
        Money sumk;
        bool detail = true;  // a row the header ticks and hiding the totals keeps
        bool checked = false;
        bool kept = false;  // kept in view while the totals are hidden, though not a detail row
    };

    // A new statement: nothing ticked, both sums zero, the header's state off.
    void reset(std::vector<Row> rows);

    // The tick of one row, adding its sums or taking them away.
    void tick(int row, bool checked);
    // The header: turns its state over and sets it on every detail row; the sums are those of
    // every ticked row afterwards.
    void header();
    // Hides or shows the summary rows; nothing is unticked.
    void hideTotals(bool hide) { hideTotals_ = hide; }
    bool totalsHidden() const { return hideTotals_; }
    bool visible(int row) const { return !hideTotals_ || rows_[row].detail || rows_[row].kept; }

    void setCurrent(int row) { current_ = row; }
    int current() const { return current_; }

    const std::vector<Row>& rows() const { return rows_; }
    bool selectAll() const { return selectAll_; }
    Money sumd() const { return sumd_; }
    Money sumk() const { return sumk_; }

private:
    std::vector<Row> rows_;
    bool selectAll_ = false;
    bool hideTotals_ = false;
    int current_ = -1;
    Money sumd_;
    Money sumk_;
};

}  // namespace vorn::ledger
