#include "platform/db/value.h"

#include <cmath>

namespace vorn::db {
namespace {
const Value kNull;
}

Value::Value(const QDate& d) : v_(d.isValid() ? d.toString(Qt::ISODate) : QString()) {}

Value::Value(const QDateTime& t)
    : v_(t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString()) {}

QString Value::text() const {
    if (auto* s = std::get_if<QString>(&v_)) {
        return *s;
    }
    if (auto* i = std::get_if<std::int64_t>(&v_)) {
        return QString::number(*i);
    }
    if (auto* d = std::get_if<double>(&v_)) {
        return QString::number(*d, 'g', 15);
    }
    if (auto* b = std::get_if<QByteArray>(&v_)) {
        return QString::fromUtf8(*b);
    }
    return {};
}

std::int64_t Value::integer() const {
    if (auto* i = std::get_if<std::int64_t>(&v_)) {
        return *i;
    }
    if (auto* d = std::get_if<double>(&v_)) {
        return std::llround(*d);
    }
    if (auto* s = std::get_if<QString>(&v_)) {
        return s->trimmed().toLongLong();
    }
    return 0;
}

double Value::real() const {
    if (auto* d = std::get_if<double>(&v_)) {
        return *d;
    }
    if (auto* i = std::get_if<std::int64_t>(&v_)) {
        return double(*i);
    }
    if (auto* s = std::get_if<QString>(&v_)) {
        return s->trimmed().toDouble();
    }
    return 0.0;
}

QDate Value::date() const {
    QString s = text();
    if (s.size() < 10) {
        return {};
    }
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QDateTime Value::dateTime() const {
    return QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QByteArray Value::blob() const {
    if (auto* b = std::get_if<QByteArray>(&v_)) {
        return *b;
    }
    return text().toUtf8();
}

int Rows::column(QStringView name) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

const Value& Row::operator[](int column) const {
    const auto& r = rows_->data[index_];
    if (column < 0 || column >= int(r.size())) {
        return kNull;
    }
    return r[column];
}

const Value& Row::operator[](QStringView name) const { return (*this)[rows_->column(name)]; }

}  // namespace vorn::db
