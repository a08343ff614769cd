/*
 * Proposes the next document number from the numbers already stored. proposeNumber reads each
 * row's leading digits and takes one above the greatest, and fittingNumber then checks the result
 * against the column's width. The two digit readers share one limit, so that what one refuses to
 * read the other reports as too long.
 */
#include "treasury/records/record_numbers.h"

#include "platform/ui/ui.h"
#include "shell/schema/schema.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

// Any 18 digits stay below the 64-bit limit of about 9.2 * 10^18, so the sum in leadingNumber and
// the + 1 in proposeNumber cannot overflow; 19 digits could.
constexpr int kReadDigits = 18;

qsizetype firstNonBlank(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    return i;
}

}  // namespace

// Leading zeros count as digits too, so nineteen zeros are too long although their value is 0.
bool tooLongToRead(QStringView text) {
    int digits = 0;
    for (qsizetype i = firstNonBlank(text); i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            break;
        }
        if (++digits > kReadDigits) {
            return true;
        }
    }
    return false;
}

std::int64_t leadingNumber(QStringView text) {
    qsizetype i = firstNonBlank(text);
    std::int64_t value = 0;
    int digits = 0;
    while (i < text.size() && digits < kReadDigits) {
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
    // Returning first for a long enough text keeps the count of zeros above 0.
    return t.size() >= width ? t : QString(width - t.size(), QLatin1Char('0')) + t;
}

QString proposeNumber(db::Database& db, QStringView sql, const db::Args& args, int width,
                      LongNumbers longNumbers) {
    std::int64_t greatest = 0;
    if (auto rows = db.query(sql, args)) {
        for (const auto& r : *rows) {
            const QString number = r[0].text();
            // One such number outweighs all the others: the maximum found so far is dropped and
            // the proposal is 1, whatever rows follow.
            if (longNumbers == LongNumbers::StartAgain && tooLongToRead(number)) {
                greatest = 0;
                break;
            }
            greatest = std::max(greatest, leadingNumber(number));
        }
    }
    // Stored "7", "12a" and "А7" with width 4 give 12 + 1, so "0013"; no rows give "0001".
    return padNumber(QString::number(greatest + 1), width);
}

QString fittingNumber(const QString& proposal, QStringView table, QStringView column, ui::Ui& ui) {
    const int width = shell::schema::textWidth(table, column);
    // A width of 0 or less counts as no limit.
    if (width <= 0 || proposal.size() <= width) {
        return proposal;
    }
    ui.messageBox(QStringLiteral("Следующий номер %1 не помещается в поле номера: в нём не "
                                 "больше %2 знаков. Введите номер сами.")
                      .arg(proposal)
                      .arg(width),
                  ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
    return {};
}

}  // namespace vorn::treasury
