#pragma once

// A document row written the moment its editor opens (so that lines can point at it while
// the header is still being typed) and removed with everything under it unless the editor
// saves it. Registers, schedules, notices and statements all keep their new rows this way.

#include <cstdint>
#include <functional>

namespace vorn::treasury {

class PendingRecord {
public:
    // `drop` removes the row of the given key with all that hangs on it, in one transaction.
    using Drop = std::function<void(std::int64_t key)>;

    PendingRecord() = default;
    PendingRecord(std::int64_t key, Drop drop) : key_(key), drop_(std::move(drop)) {}
    PendingRecord(const PendingRecord&) = delete;
    PendingRecord& operator=(const PendingRecord&) = delete;
    PendingRecord(PendingRecord&& other) noexcept { *this = std::move(other); }
    PendingRecord& operator=(PendingRecord&& other) noexcept;
    ~PendingRecord() { discard(); }

    std::int64_t key() const { return key_; }
    // True while the row is still unsaved and would be removed.
    bool pending() const { return key_ > 0 && static_cast<bool>(drop_); }
    // The editor saved the row: it stays.
    void keep() { drop_ = nullptr; }
    // The editor was left without saving: the row and what hangs on it go now.
    void discard();

private:
    std::int64_t key_ = 0;
    Drop drop_;
};

}  // namespace vorn::treasury
