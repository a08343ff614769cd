#pragma once

// Values of a streamed row taken without making a Value first, for the columns read for every
// row of a large result.

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <string>
#include <string_view>

namespace vorn::db {

// A date as Value::date() reads it: a date held as the engine keeps dates ('YYYY-MM-DD') is
// taken from its digits, and anything else is read through the Value.
inline QDate streamedDate(const StreamedRow& row, int column) {
    const StreamedRow::Type type = row.type(column);
    if (type == StreamedRow::Type::Null) {
        return QDate();
    }
    if (type == StreamedRow::Type::Text) {
        const std::string_view t = row.text(column);
        if (t.size() < 10) {
            return QDate();  // too short to hold a date, as Value::date() finds
        }
        if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
            const auto digits = [&t](std::size_t from, std::size_t n) {
                int v = 0;
                for (std::size_t i = from; i < from + n; ++i) {
                    if (t[i] < '0' || t[i] > '9') {
                        return -1;
                    }
                    v = v * 10 + (t[i] - '0');
                }
                return v;
            };
            const int y = digits(0, 4);
            const int m = digits(5, 2);
            const int d = digits(8, 2);
            if (y >= 0 && m >= 0 && d >= 0) {
                return QDate(y, m, d);
            }
        }
    }
    return row.value(column).date();
}

// The text of one column as QString::fromUtf8 makes it from the row's text, made anew only when
// it differs from the row before: a code or a note that repeats down a result is one text.
class RepeatedText {
public:
    const QString& operator()(const StreamedRow& row, int column) {
        const std::string_view t = row.text(column);
        const bool null = t.data() == nullptr;
        if (!made_ || null != null_ || t != bytes_) {
            if (t.empty()) {
                bytes_.clear();
            } else {
                bytes_.assign(t);
            }
            null_ = null;
            text_ = QString::fromUtf8(t);
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    bool null_ = false;
    std::string bytes_;
    QString text_;
};

}  // namespace vorn::db
