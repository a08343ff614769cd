/*
 * Joins the five parts of an expenditure code into one string, filling the blank parts.
 */
#include "treasury/records/operation_code.h"

namespace vorn::treasury {

QString operationBudgetCode(const QString& statadm, const QString& razdel, const QString& cstat,
                            const QString& vrash, const QString& stat, int sizeCstat,
                            const QString& emptyChapter) {
    // A part that is not blank is neither padded nor cut: "", "0102", " ", "244", "" with
    // sizeCstat 7 give 000 0102 0000000 244 000 run together.
    const auto part = [](const QString& value, const QString& empty) {
        const QString t = value.trimmed();
        return t.isEmpty() ? empty : t;
    };
    const auto zeros = [](int n) { return QString(n, QLatin1Char('0')); };
    return part(statadm, emptyChapter) + part(razdel, zeros(4)) + part(cstat, zeros(sizeCstat)) +
           part(vrash, zeros(3)) + part(stat, zeros(3));
}

}  // namespace vorn::treasury
