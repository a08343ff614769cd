#include "platform/db/value.h"

#include <cmath>

namespace vorn::db {
namespace {
const Value kNull;

// A date of the years 1000 to 9999 as the ISO text "yyyy-MM-dd", written without the general
// formatter: a cursor of payment orders stores thousands of them. Other years take Qt's own text.
QString isoDate(const QDate& d) {
    int y = 0;
    int m = 0;
    int day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1000 || y > 9999) {
        return d.toString(Qt::ISODate);
    }
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'-',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'-',
                               char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace

Value::Value(const QDate& d) : v_(d.isValid() ? isoDate(d) : QString()) {}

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
    // "yyyy-MM-dd" of the years 1000 to 9999, as stored, read directly; anything else by Qt.
    const QStringView v = QStringView(s).left(10);
    auto digit = [&](int i) { return v[i] >= u'0' && v[i] <= u'9'; };
    if (v[4] == u'-' && v[7] == u'-' && v[0] != u'0' && digit(0) && digit(1) && digit(2) &&
        digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        auto number = [&](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                n = n * 10 + (v[i].unicode() - u'0');
            }
            return n;
        };
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    }
    return QDate::fromString(v.toString(), Qt::ISODate);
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
