#include "treasury/records/day_offsets.h"

namespace vorn::treasury {

QDate offsetBase(const QDate& own, const QDate& working) {
    return own.isValid() ? own : working;
}

int dayOffset(const QDate& date, const QDate& base, int none) {
    if (!date.isValid() || !base.isValid()) {
        return none;
    }
    return int(base.daysTo(date));
}

QDate dateFromOffset(int offset, const QDate& base, int none) {
    if (offset == none || !base.isValid()) {
        return {};
    }
    return base.addDays(offset);
}

}  // namespace vorn::treasury
