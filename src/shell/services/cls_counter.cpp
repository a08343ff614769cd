/*
 * Numbers the rows of a report and suppresses repeated values. The counter is one double that is
 * set, restarted or stepped. The public check methods of the header all lead to reset and check
 * here, differing only in the slot of checks_ they name, so the slots never affect each other.
 */
#include "shell/services/cls_counter.h"

#include <cmath>

namespace vorn::shell {
namespace {

bool isNumber(const db::Value& v) {
    return v.isInteger() || v.isReal();
}

}  // namespace

void cls_Counter::Init(const db::Value& start) {
    counter_ = isNumber(start) ? std::trunc(start.real()) : 0.0;
    checks_ = {};
}

bool cls_Counter::SetCounter(const db::Value& value) {
    if (!isNumber(value)) {
        return false;
    }
    counter_ = value.real();
    return true;
}

double cls_Counter::GetCounter() {
    return counter_ += 1;
}

double cls_Counter::GetCounterClear(const db::Value& value) {
    double v = isNumber(value) ? value.real() : 0.0;
    // Returns the restart value itself, so the restarting row is numbered 1 and the next
    // GetCounter gives 2.
    counter_ = v == 0 ? 1.0 : v;
    return counter_;
}

void cls_Counter::reset(int which, const db::Value& first, const db::Value& second) {
    Check& c = checks_[which];
    c.first = first.text();
    c.second = second.text();
    c.lastRow = 0;
    c.answer = false;
}

bool cls_Counter::check(int which, std::int64_t recno, const db::Value& first,
                        const db::Value& second) {
    QString a = first.text();
    // Values A, blank, A on three rows answer true, false, false, because the blank row replaces
    // nothing.
    if (a.trimmed().isEmpty()) {
        return false;
    }
    QString b = second.text();
    Check& c = checks_[which];
    if (recno == c.lastRow) {
        return c.answer;
    }
    c.lastRow = recno;
    if (a.trimmed() == c.first.trimmed() && b.trimmed() == c.second.trimmed()) {
        c.answer = false;
    } else {
        c.first = a;
        c.second = b;
        c.answer = true;
    }
    return c.answer;
}

}  // namespace vorn::shell
