#include "treasury/records/record_numbers.h"

#include <algorithm>

namespace vorn::treasury {

std::int64_t leadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    std::int64_t value = 0;
    int digits = 0;
    while (i < text.size() && digits < 18) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') {
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
        ++digits;
        ++i;
    }
    return value;
}

QString padNumber(const QString& number, int width) {
    const QString t = number.trimmed();
    return t.size() >= width ? t : QString(width - t.size(), QLatin1Char('0')) + t;
}

QString proposeNumber(db::Database& db, QStringView sql, const db::Args& args, int width) {
    std::int64_t greatest = 0;
    if (auto rows = db.query(sql, args)) {
        for (const auto& r : *rows) {
            greatest = std::max(greatest, leadingNumber(r[0].text()));
        }
    }
    return padNumber(QString::number(greatest + 1), width);
}

}  // namespace vorn::treasury
