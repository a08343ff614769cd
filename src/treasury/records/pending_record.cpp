/*
 * Hands a pending row over or removes it.
 */
#include "treasury/records/pending_record.h"

#include <utility>

namespace vorn::treasury {

PendingRecord& PendingRecord::operator=(PendingRecord&& other) noexcept {
    if (this != &other) {
        // The row held so far goes first; overwritten, its key would be lost and the row would
        // stay.
        discard();
        key_ = std::exchange(other.key_, 0);
        drop_ = std::exchange(other.drop_, nullptr);
    }
    return *this;
}

void PendingRecord::discard() {
    if (pending()) {
        // Emptied before the call, so a discard reached from inside the drop finds nothing
        // pending.
        auto drop = std::exchange(drop_, nullptr);
        drop(key_);
    }
    drop_ = nullptr;
}

}  // namespace vorn::treasury
