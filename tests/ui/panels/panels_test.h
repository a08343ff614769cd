#pragma once

// What the panels' tests share: texts and loosely typed values as GoogleTest prints them,
// and the comparison of two such values.

#include "shell/services/xvalue.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::shell {

inline void PrintTo(const XValue& v, std::ostream* os) {
    switch (v.kind()) {
        case XValue::Kind::Missing:
            *os << "<missing>";
            return;
        case XValue::Kind::Null:
            *os << "<null>";
            return;
        case XValue::Kind::Logical:
            *os << (v.logical() ? ".T." : ".F.");
            return;
        case XValue::Kind::Text:
            *os << '"' << v.text().toStdString() << '"';
            return;
        case XValue::Kind::Date:
            *os << "{" << v.date().toString(Qt::ISODate).toStdString() << "}";
            return;
        default:
            *os << v.typeCode().toLatin1() << ":" << v.number();
    }
}

// Equal when of one kind with one value; a number and an amount are of different kinds.
inline testing::AssertionResult sameValue(const XValue& actual, const XValue& expected) {
    bool same = actual.kind() == expected.kind();
    if (same) {
        switch (actual.kind()) {
            case XValue::Kind::Text:
                same = actual.text() == expected.text();
                break;
            case XValue::Kind::Date:
                same = actual.date() == expected.date();
                break;
            case XValue::Kind::DateTime:
                same = actual.dateTime() == expected.dateTime();
                break;
            default:
                same = actual.number() == expected.number();
        }
    }
    if (same) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
}

}  // namespace vorn::shell
