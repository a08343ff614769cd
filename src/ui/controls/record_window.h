#pragma once

// The record reference window as the invisible objects of the statements see it (the
// drill-down and the function chooser): one column description of six cells per column, the
// window's parameters 1 to 21, and the window itself behind an interface, since it lives in
// the grids above this layer.

#include "platform/db/value.h"
#include "shell/services/xvalue.h"
#include "ui/controls/code_check.h"

#include <QString>

#include <vector>

namespace vorn::controls {

// One row of arr_for_select: the result column, its header (empty: the column's name), its
// width in pixels (0: hidden), the ordering a click on its header applies (empty: none),
// whether it can be searched, and the input mask of the search.
struct SelectColumn {
    QString field;
    QString caption;
    int width = 0;
    QString order;
    bool search = false;
    QString mask;
    friend bool operator==(const SelectColumn&, const SelectColumn&) = default;
};
using SelectColumns = std::vector<SelectColumn>;

// The window's parameters in their order, as far as these objects pass them.
struct RecordWindowRequest {
    QString caption;        // 1
    SelectColumns columns;  // 2
    QString keyField;       // 3
    shell::XValue value;    // 4: the key to stand on; empty: the first row
    QString fieldIm;        // 5
    QString table;          // 6
    BookCondition where;    // 7
    QString order;          // 8
    // 9: the host's query of the rows, written by the program, with the values it binds.
    // Its first column is the flag fl_def, then the columns of the description in order.
    QString sql;
    db::Args sqlArgs;
    QString editFormName;  // 10
    int top = 0;           // 11, 12: the anchor, counted from the main window's corner
    int left = 0;
    QString fieldDef;    // 13
    QString fieldItog;   // 14
    QString fieldSel;    // 15
    bool c_org = false;  // 16
    shell::XValue var1;  // 17 to 19: the edit form's extra values
    shell::XValue var2;
    shell::XValue var3;
    QString reportType;  // 20
    QString sumCol;      // 21
};

// Opens the window modal and gives back what it left in m_return_value: the key of the row
// confirmed with OK, or an empty value (false) when it was cancelled.
class RecordWindow {
public:
    virtual ~RecordWindow() = default;
    virtual shell::XValue open(const RecordWindowRequest& request) = 0;
};

}  // namespace vorn::controls
