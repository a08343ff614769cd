#include "ledger/ticked_rows.h"

namespace vorn::ledger {

void TickedRows::reset(std::vector<Row> rows) {
    rows_ = std::move(rows);
    for (Row& r : rows_) {
        r.checked = false;
    }
    selectAll_ = false;
    sumd_ = Money{};
    sumk_ = Money{};
    current_ = rows_.empty() ? -1 : 0;
}

void TickedRows::tick(int row, bool checked) {
    if (row < 0 || row >= int(rows_.size()) || rows_[row].checked == checked) {
        return;
    }
    Row& r = rows_[row];
    r.checked = checked;
    const std::int64_t sign = checked ? 1 : -1;
    sumd_ += r.sumd * sign;
    sumk_ += r.sumk * sign;
}

void TickedRows::header() {
    selectAll_ = !selectAll_;
    sumd_ = Money{};
    sumk_ = Money{};
    for (Row& r : rows_) {
        if (r.detail) {
            r.checked = selectAll_;
        }
        if (r.checked) {
            sumd_ += r.sumd;
            sumk_ += r.sumk;
        }
    }
}

}  // namespace vorn::ledger
