#pragma once

// Conditions on the rows of a grid. A condition that the program writes itself (a caller's
// extra condition on a book) travels as its text with the values it binds; what a user
// types into a find or filter box travels as a ValueFilter and enters a statement only as
// a bound value, so that no quote, "%" or "_" in it can change what is matched.

#include "platform/db/sql_condition.h"

#include <QString>

namespace vorn::grids {

using db::SqlCondition;

// A typed text matched against one column of a grid, both folded (text::folded: lower-cased,
// ё as е): anywhere in the value
// ("*" any run of characters, "?" any one character), or at its start (n first characters
// equal the text, "*" and "?" ordinary characters).
struct ValueFilter {
    QString column;  // the column's name in the grid's cursor, named by the program
    bool anyPart = false;
    QString text;  // lower-cased, without surrounding blanks

    // The condition on `columnSql` (the column as the statement names it).
    SqlCondition condition(const QString& columnSql) const;
    // Only the quoted column of the cursor.
    SqlCondition condition() const;
};

// The LIKE pattern of an any-part search: the text's own "%", "_" and "\" escaped for
// ESCAPE '\', "*" and "?" turned into the pattern's wildcards, "%" at both ends.
QString anyPartPattern(const QString& text);

}  // namespace vorn::grids
