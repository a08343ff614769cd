#pragma once

// A condition that the program writes itself (a caller's narrowing of a book or a grid): its
// text, with a ? for each value, and the values it binds, in order. What a user types only
// ever enters one as a bound value.

#include "platform/db/value.h"

#include <QString>

namespace vorn::db {

struct SqlCondition {
    QString sql;
    Args args;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    // Both joined by "AND", each in its own parentheses so that an "or" of either side stays
    // inside it; an empty side leaves the other as it is.
    static SqlCondition join(const SqlCondition& a, const SqlCondition& b);
    void append(const SqlCondition& more) { *this = join(*this, more); }
    // `expr` among the values, each bound; with no values a condition that no row meets
    // (not one that every row does).
    static SqlCondition in(const QString& expr, const Args& values);
};

// "?,?,..." for n values: the marks of a list of values or of a row to insert.
QString placeholders(qsizetype n);

}  // namespace vorn::db
