#pragma once

#include "platform/db/fixed.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

namespace vorn::db {

// One value bound to a statement or read from a result. Dates travel as the text
// 'YYYY-MM-DD' ('' is the empty date), logicals as 0 and 1, amounts as REAL.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(std::int64_t(v)) {}
    Value(unsigned v) : v_(std::int64_t(v)) {}
    Value(long v) : v_(std::int64_t(v)) {}
    Value(long long v) : v_(std::int64_t(v)) {}
    Value(bool v) : v_(std::int64_t(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(QStringView v) : v_(v.toString()) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : v_(v) {}
    Value(const QDate& d);
    Value(const QDateTime& t);
    template <int S>
    Value(Fixed<S> f) : v_(f.toStored()) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    bool isBlob() const { return std::holds_alternative<QByteArray>(v_); }

    QString text() const;           // numbers as their digits, null as ''
    std::int64_t integer() const;   // text parsed, real rounded half away
    double real() const;
    bool logical() const { return integer() != 0; }
    QDate date() const;             // invalid for '' or unreadable text
    QDateTime dateTime() const;
    QByteArray blob() const;
    template <int S>
    Fixed<S> fixed() const {
        if (isInteger()) {
            return Fixed<S>::fromWhole(std::get<std::int64_t>(v_));
        }
        return Fixed<S>::fromStored(real());
    }
    Money money() const { return fixed<2>(); }
    Quantity quantity() const { return fixed<3>(); }

    friend bool operator==(const Value&, const Value&) = default;

    using Storage = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

using Args = std::vector<Value>;

class Rows;

// A view of one row of a result.
class Row {
public:
    Row(const Rows* rows, std::size_t index) : rows_(rows), index_(index) {}
    const Value& operator[](int column) const;
    const Value& operator[](QStringView name) const;  // column by name, case-insensitive
    const Value& operator[](const QString& name) const { return (*this)[QStringView(name)]; }
    const Value& operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    std::size_t index() const { return index_; }

private:
    const Rows* rows_;
    std::size_t index_;
};

// The rows of a query, held in memory (the "array filled by a query").
class Rows {
public:
    QStringList columns;
    std::vector<std::vector<Value>> data;

    std::size_t size() const { return data.size(); }
    bool empty() const { return data.empty(); }
    int column(QStringView name) const;  // -1 when absent
    Row operator[](std::size_t i) const { return Row(this, i); }

    class Iterator {
    public:
        Iterator(const Rows* r, std::size_t i) : r_(r), i_(i) {}
        Row operator*() const { return Row(r_, i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }

    private:
        const Rows* r_;
        std::size_t i_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, data.size()); }
};

}  // namespace vorn::db
