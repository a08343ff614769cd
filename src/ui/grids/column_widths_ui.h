#pragma once

// Columns wide enough to be read: a grid never shows a heading, a date or an amount cut to
// an ellipsis where it has the room to show it whole.

#include <QString>

class QTableView;

namespace vorn::grids {

// The least width of a column: the width its description gives (none: 0), the heading, the
// whole text of its number mask ("9 999 999 999.99") when it has one, and the widest value
// among the rows the view has read: a code whole, a name up to the width of a long code.
int readableWidth(const QTableView& view, int column, int declared, const QString& numberMask = {});
// Sets the column to that width.
void fitReadable(QTableView& view, int column, int declared, const QString& numberMask = {});

}  // namespace vorn::grids
