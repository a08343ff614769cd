#pragma once

#include "platform/db/value.h"

#include <array>
#include <cstdint>

namespace vorn::shell {

// Row numbers and repeat suppression for the reports that walk the rows of a query: a
// counter that numbers the rows (and may restart per group), and three independent checks
// that tell whether a row brings a new value, so that a grouped column shows its value on
// the first row of a run only. A report makes its own object and drops it afterwards.
//
// The checks remember the row they last decided, so a report that asks twice about one row
// (two columns decided by one test) gets one answer; the row is named by the caller, which
// knows which row of its result it is on.
class cls_Counter {
public:
    cls_Counter() = default;
    explicit cls_Counter(const db::Value& start) { Init(start); }

    // The counter becomes the whole part of `start` (towards zero) when it is a number, else
    // 0; every check forgets what it saw.
    void Init(const db::Value& start);
    // The counter becomes `value` as it is, when it is a number; false otherwise.
    bool SetCounter(const db::Value& value);
    // The next number: the counter grows by one and is returned.
    double GetCounter();
    // Restarts the counter at `value`, or at 1 when it is missing or 0, and returns it.
    double GetCounterClear(const db::Value& value = {});
    double counter() const { return counter_; }

    // Resets the first, second or third check with the pair it compares the next row with.
    void SetRepeat(const db::Value& first = {}, const db::Value& second = {}) {
        reset(0, first, second);
    }
    void SetRepeat1(const db::Value& first = {}, const db::Value& second = {}) {
        reset(1, first, second);
    }
    void SetRepeat2(const db::Value& first = {}, const db::Value& second = {}) {
        reset(2, first, second);
    }

    // True when row `recno` (1, 2, ...) brings a value (or pair) other than the row before;
    // false for a repeat and for a blank first value, which leaves the check as it was.
    bool CheckRepeat(std::int64_t recno, const db::Value& first, const db::Value& second = {}) {
        return check(0, recno, first, second);
    }
    bool CheckRepeat1(std::int64_t recno, const db::Value& first, const db::Value& second = {}) {
        return check(1, recno, first, second);
    }
    bool CheckRepeat2(std::int64_t recno, const db::Value& first, const db::Value& second = {}) {
        return check(2, recno, first, second);
    }

private:
    struct Check {
        QString first;
        QString second;
        std::int64_t lastRow = 0;
        bool answer = false;
    };
    void reset(int which, const db::Value& first, const db::Value& second);
    bool check(int which, std::int64_t recno, const db::Value& first, const db::Value& second);

    double counter_ = 0;
    std::array<Check, 3> checks_;
};

}  // namespace vorn::shell
