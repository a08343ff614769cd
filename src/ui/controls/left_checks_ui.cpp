/*
 * Runs a box's check when it is left, remembers in pending whether its text still awaits
 * acceptance, and lets take repeat the outstanding checks in the order they were added.
 */
#include "ui/controls/left_checks_ui.h"

#include "ui/controls/base_text_ui.h"

#include <QLineEdit>

namespace vorn::controls {

std::function<bool()> LeftChecks::add(QLineEdit* box, std::function<bool()> check) {
    // Entries are never removed, so an index stays the entry's.
    const std::size_t at = entries_.size();
    entries_.push_back({box, std::move(check)});
    connect(box, &QLineEdit::textEdited, this, [this, at] { entries_[at].pending = true; });
    // The index is captured because a growing vector may move its entries.
    connect(box, &QLineEdit::editingFinished, this, [this, at] { run(entries_[at]); });
    return [this, at] { return run(entries_[at]); };
}

bool LeftChecks::run(Entry& entry) {
    // A destroyed box leaves a null pointer and counts as accepted.
    if (!entry.box) {
        return true;
    }
    QWidget* taker = pressTakingFocus(*entry.box);
    const bool ok = entry.check();
    entry.pending = !ok;
    if (!ok) {
        keepFocusAfterRefusal(*entry.box, taker);
    }
    return ok;
}

bool LeftChecks::take() {
    for (Entry& entry : entries_) {
        // Disabled or hidden boxes are passed over but stay pending.
        if (entry.pending && entry.box && entry.box->isEnabled() &&
            entry.box->isVisibleTo(entry.box->window()) && !run(entry)) {
            return false;
        }
    }
    return true;
}

}  // namespace vorn::controls
