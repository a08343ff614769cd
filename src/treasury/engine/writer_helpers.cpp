/*
 * Small conversions that m_class_fk_import uses on loosely typed arguments: the current moment,
 * the trimming of a text, the sum of a document and the code of a payment kind. Each checks the
 * type of what it is given and answers a wrong one with a default instead of failing. Only
 * get_docum_vid_pl also records an error.
 */
#include "platform/db/database.h"
#include "treasury/engine/fk_import.h"

#include <QTime>

namespace vorn::treasury {

using shell::XValue;

QDateTime m_class_fk_import::moment() const {
    // Without now_ the date comes from today_ and only the time from the system clock, so the two
    // need not belong to the same day.
    return now_ ? now_() : QDateTime(today_(), QTime::currentTime());
}

QString m_class_fk_import::_word_del(const XValue& text, const XValue& sequence,
                                     const XValue& length) const {
    // With the flag off the text comes back whole: neither the cut nor the width applies.
    if (!fl_word_del) {
        return text.isText() ? text.text() : QString();
    }
    if (!text.isText() || text.text().isEmpty()) {
        return {};
    }
    const int width = length.isNumber() ? int(length.number()) : -1;
    // The search runs over the lower-cased text, so a sequence passed in capitals finds nothing.
    const QString seek = sequence.isText() ? sequence.text() : QStringLiteral(" г");
    QString result = text.text();
    if (!seek.isEmpty()) {
        const QString lower = result.toLower();
        qsizetype from = lower.size();
        while (from > 0) {
            // Starting at from - 1 makes the search step left past a rejected match. The loop must
            // stop at 0, because Qt reads a start of -1 as the end of the string and the search
            // would begin again.
            const qsizetype at = lower.lastIndexOf(seek, from - 1);
            if (at < 0) {
                break;
            }
            const qsizetype after = at + seek.size();
            const QChar next = after < lower.size() ? lower[after] : QChar(u' ');
            if (next == u' ' || next == u'.' || next == u',') {
                // The first character of the sequence stays. In "5 г. 7 гр" the last " г" is
                // followed by "р" and passed over; the one before it is followed by a point, and
                // the result is "5 " with its blank.
                result = result.left(at + 1);
                break;
            }
            from = at;
        }
    }
    if (width > 0) {
        // Shorter text is padded with blanks and longer text is cut, so the result has exactly
        // this width.
        result = result.leftJustified(width, u' ', true);
    }
    return result;
}

Money m_class_fk_import::get_docum_sum(const XValue& key) const {
    // A key that is no positive number, or no open database, gives a zero sum, the same answer as
    // a document without rows.
    if (!key.isNumber() || !(key.number() > 0) || !db_) {
        return Money();
    }
    Money sum;
    db_->forEachRow(u"SELECT sumpl FROM tplat WHERE counter = ?", {qint64(key.number())},
                    [&](const db::StreamedRow& row) { sum += row.value(0).fixed<2>(); });
    return sum;
}

QString m_class_fk_import::get_docum_vid_pl(const XValue& name) {
    if (!name.isText()) {
        _set_error(QStringLiteral("Не правильный тип входного параметра _cVidPL"));
        return QStringLiteral("0");
    }
    const QString lower = name.text().toLower();
    // The order of the tests decides a name that holds two kinds.
    if (lower.isEmpty() || lower.contains(u"пустой")) {
        return QStringLiteral("0");
    }
    static const std::pair<const char16_t*, const char*> kinds[] = {
        {u"почтой", "1"}, {u"телеграфом", "2"}, {u"электронно", "3"}, {u"срочно", "4"}};
    for (const auto& [word, digit] : kinds) {
        if (lower.contains(QStringView(word))) {
            return QString::fromLatin1(digit);
        }
    }
    // The answer is the same "0" as for an empty kind; only the recorded error tells them apart.
    _set_error(QStringLiteral("Неизвестный вид платежа."));
    return QStringLiteral("0");
}

QString m_class_fk_import::_get_vid_pl(const XValue& kind, const XValue& newFormats) const {
    // Outside the "F" setting the kind travels as a word, and an argument that is no text becomes
    // the electronic kind.
    if (vid_pl_1c != u"F") {
        return kind.isText() ? kind.text() : QStringLiteral("Электронно");
    }
    if (kind.isText()) {
        const QString lower = kind.text().trimmed().toLower();
        // The first word found decides a kind that holds two.
        static const std::pair<const char16_t*, const char*> words[] = {{u"пусто", "0"},
                                                                        {u"почтой", "1"},
                                                                        {u"телеграфом", "2"},
                                                                        {u"электронно", "3"},
                                                                        {u"срочно", "4"}};
        for (const auto& [word, code] : words) {
            if (lower.contains(QStringView(word))) {
                return QString::fromLatin1(code);
            }
        }
    }
    // No known word was found. A flag that is missing or not logical counts as the old formats,
    // which get "3", the electronic kind, where the new ones get "0".
    const bool fresh = newFormats.isLogical() && newFormats.logical();
    return fresh ? QStringLiteral("0") : QStringLiteral("3");
}

}  // namespace vorn::treasury
