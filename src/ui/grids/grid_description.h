#pragma once

// The description of a journal grid's columns: one GridColumn per field the host shows, in
// display order. The fields carry the names of the description's 25 cells; the hosts fill
// the struct, or read a table of cells with fromCells.

#include "ui/grids/grid_colours.h"
#include "ui/grids/grid_condition.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::grids {

enum class CellAlignment { Left, Right, Centre, Automatic };

struct GridColumn {
    QString field;             // 1: the field of the host's cursor
    QString caption;           // 2: empty: the field name
    std::optional<int> width;  // 3: pixels; none: fitted to the contents
    QString order;             // 4: the order a click on the header sets; empty: none
    bool searchable = false;   // 5: search and filter by typed text
    QString filterMask;        // 6: input mask of the filter window
    CellAlignment alignment = CellAlignment::Automatic;  // 7
    QString format;                                      // 8: "Z" shows nothing for zero
    QString displayMask;                                 // 9: "9 999 999 999.99" for amounts
    bool negativeInRed = false;                          // 10
    std::optional<ColourRule> backColour;                // 11
    std::optional<GridCondition> backWhen;  // 12: where cell 11 holds; none: everywhere
    std::optional<ColourRule> textColour;   // 13
    std::optional<GridCondition> textWhen;  // 14: where cell 13 holds; none: everywhere
    std::optional<GridCondition> boldWhen;  // 15
    bool noValueFilter = false;             // 16: filter by value refused
    QString valueFilterField;               // 17: compared by the filter by value instead of cell 1
    bool hidden = false;                    // 18
    QString hostMenu;                       // 19: the right button calls the host's menu with this

    // The cells of a description row as text, cell 1 first; a cell not given is empty. The
    // colours of cells 11 and 13 are read when they are a constant (a colour number, or
    // "RGB(r, g, b)") or the name of a palette colour; the conditions of cells 12, 14 and 15
    // are never read from text: a host that needs them sets them on the struct.
    static GridColumn fromCells(const QStringList& cells);

    QString shownCaption() const { return caption.isEmpty() ? field : caption; }
    QString valueField() const { return valueFilterField.isEmpty() ? field : valueFilterField; }
};

using GridDescription = std::vector<GridColumn>;

// The number of the grid column after "Column" ("Column5" is 5); 0 for anything else.
int columnNumber(const QString& columnName);
QString columnName(int column);

// An order as the descriptions write it, "datdok,numdok" or "summa desc": its fields, each
// ascending unless DESC follows it. An item that is not a field name (with an optional ASC
// or DESC) is left out.
struct OrderTerm {
    QString field;
    bool descending = false;
};
std::vector<OrderTerm> orderTerms(const QString& order);
// The same order as ORDER BY terms over a cursor, text in the order of the code page
// (trailing blanks aside); empty when no item is left.
QString orderSql(const QString& order);

}  // namespace vorn::grids
