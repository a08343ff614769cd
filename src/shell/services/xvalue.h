#pragma once

// A value as the print forms hand it to the template engine: of any kind, or missing. The
// engine's operations render each kind in their own way.

#include "platform/db/fixed.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vorn::shell {

class XValue {
public:
    enum class Kind { Missing, Null, Logical, Number, Text, Date, DateTime, Money, Object };

    XValue() = default;
    XValue(std::nullptr_t) : kind_(Kind::Null) {}
    XValue(bool v) : kind_(Kind::Logical), number_(v ? 1 : 0) {}
    XValue(int v) : kind_(Kind::Number), number_(v) {}
    XValue(long v) : kind_(Kind::Number), number_(double(v)) {}
    XValue(long long v) : kind_(Kind::Number), number_(double(v)) {}
    XValue(double v) : kind_(Kind::Number), number_(v) {}
    XValue(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v)) {}
    XValue(const QString& v) : kind_(Kind::Text), text_(v) {}
    XValue(const QDate& v) : kind_(Kind::Date), date_(v) {}  // an invalid date is the empty date
    XValue(const QDateTime& v) : kind_(Kind::DateTime), dateTime_(v) {}
    XValue(Money v) : kind_(Kind::Money), number_(v.toStored()), money_(v) {}
    static XValue object() {
        XValue v;
        v.kind_ = Kind::Object;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isMissing() const { return kind_ == Kind::Missing; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isDate() const { return kind_ == Kind::Date; }
    bool isLogical() const { return kind_ == Kind::Logical; }
    double number() const { return number_; }
    bool logical() const { return number_ != 0; }
    const QString& text() const { return text_; }
    Money money() const { return money_; }
    QDate date() const { return date_; }
    QDateTime dateTime() const { return dateTime_; }
    // "Empty" in the engine's sense: missing, null, false, zero, an empty text or date.
    bool isEmpty() const;
    // The one-letter code of the kind, as the engine names it in its error text.
    QChar typeCode() const;

private:
    Kind kind_ = Kind::Missing;
    double number_ = 0;
    QString text_;
    QDate date_;
    QDateTime dateTime_;
    Money money_;
};

}  // namespace vorn::shell
