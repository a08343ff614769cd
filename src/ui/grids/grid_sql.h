#pragma once

// What the small dialogs of the grids are given to build their queries from, and how they
// build them: table and field names that the calling form names itself, a condition that
// the form writes with its values bound, never text pasted into a statement.

#include "platform/db/value.h"
#include "ui/grids/grid_description.h"
#include "ui/grids/value_filter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::grids {

// A condition on the rows is a SqlCondition (value_filter.h), written by the calling
// program with a ? for each value: {"c_org = ?", {5}}. An ordering is a list of OrderTerm
// (grid_description.h).

// A name of a table or field as the program writes it: letters, digits and "_", not
// beginning with a digit.
bool isPlainName(QStringView name);

// A field expression as the forms hand it over: fields and quoted texts joined by "+"
// ("rsch+' '+im"). The first piece must be a field; it is the one the list is sorted by.
struct FieldExpression {
    QString sql;        // the pieces joined for the engine, the fields quoted
    db::Args args;      // the texts among them, bound
    QString sortField;  // the first field
};
// Nothing when a piece is neither a plain field name nor a quoted text. Fields are written
// as `qualifier`.field when a qualifier (a table name) is given.
std::optional<FieldExpression> parseFieldExpression(const QString& text,
                                                    const QString& qualifier = {});

// A table or field name quoted for the engine, with its table in front when one is given.
QString quotedField(const QString& field, const QString& table = {});

}  // namespace vorn::grids
