#pragma once

// The days and hours that a month holds, as the month's sheet and accrual bound a child's
// figures and their header fields by them, and the words that tell the user of a value past
// them: the header field keeps the month's own figure, a child's cell refuses the value.

#include "platform/db/fixed.h"

#include <QString>

namespace vorn::parentalfees {

inline QString daysLimitText(int limit) {
    return QStringLiteral("Дней в этом месяце: %1.").arg(limit);
}

inline QString hoursLimitText(Money limit) {
    return QStringLiteral("Часов в этом месяце не больше %1 (по 24 на каждый день).")
        .arg(limit.toString());
}

// A header field typed past the month: the limit is kept, and the user is told.
inline QString daysCutText(int typed, int limit) {
    return daysLimitText(limit) +
           QStringLiteral(" Введённое количество дней %1 уменьшено до %2.").arg(typed).arg(limit);
}

inline QString hoursCutText(Money typed, Money limit) {
    return hoursLimitText(limit) + QStringLiteral(" Введённое количество часов %1 уменьшено до %2.")
                                       .arg(typed.toString(), limit.toString());
}

// A child's cell typed past the month: refused, the line keeps its value.
inline QString daysRefusedText(int typed, int limit) {
    return daysLimitText(limit) + QStringLiteral(" Количество дней %1 не принято.").arg(typed);
}

inline QString hoursRefusedText(Money typed, Money limit) {
    return hoursLimitText(limit) +
           QStringLiteral(" Количество часов %1 не принято.").arg(typed.toString());
}

}  // namespace vorn::parentalfees
