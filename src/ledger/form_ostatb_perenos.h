#pragma once

// form_ostatb_perenos: moves chosen opening balances of the working organisation from their
// budget kind to another. The upper list offers the balances of a month and a choice of
// kinds, the lower one holds those chosen since the last apply or move; a move writes the
// target kind into the chosen rows and nothing else. The plain half of the dialog.

#include "ledger/balance_row.h"
#include "ui/controls/filter_controls.h"

#include <functional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::ledger {

// A column of both grids of the dialog.
struct MoveColumn {
    const char* caption;
    const char* field;
    const char* mask;
};
const std::vector<MoveColumn>& moveColumns();

class form_ostatb_perenos {
public:
    static constexpr const char* kCaption = "Перенос остатков с одного бюджета на другой";

    explicit form_ostatb_perenos(shell::Session& session);

    // The choosers on the organisation's default kind, the month box on the month after the
    // working date's, an empty chosen list and both lists loaded.
    void Init();

    controls::VidbFilter source;  // cls_vidb1
    controls::VidbFilter target;  // cls_vidb2
    int month = 1;                // cls_onmonth1

    BalanceFilter str_filter;
    const std::vector<std::int64_t>& tmp_ostatb_per() const { return chosen_; }
    const std::vector<BalanceRow>& cursor_ostatb2() const { return offered_; }  // upper
    const std::vector<BalanceRow>& cursor_ostatb1() const { return taken_; }    // lower
    int currentOffered = -1;
    int currentTaken = -1;

    bool load();
    // "применить": the chosen list emptied, the filter built anew.
    void apply();
    // The arrows and the double clicks.
    bool choose();
    bool unchoose();
    // "перенести": false after the notice when no single kind is the target.
    bool move();

    // Runs inside the move's transaction before its commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    void set_filter();

    shell::Session& s_;
    std::vector<std::int64_t> chosen_;
    std::vector<BalanceRow> offered_;
    std::vector<BalanceRow> taken_;
};

}  // namespace vorn::ledger
