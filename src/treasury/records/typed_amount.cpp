#include "treasury/records/typed_amount.h"

#include <QRegularExpression>

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) {
        return Money();
    }
    static const QRegularExpression shape(QStringLiteral("^-?\\d{1,13}(?:[.,]\\d{0,2})?$"));
    if (!shape.match(t).hasMatch()) {
        return std::nullopt;
    }
    return Money::parse(t);
}

}  // namespace vorn::treasury
