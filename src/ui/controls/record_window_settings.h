#pragma once

// The settings of the record reference window that the invisible objects of the statements
// (the drill-down, the function chooser) hold under the window's own names and hand on as
// they are, and where the window opens from such an object.

#include "ui/controls/record_lookup.h"
#include "ui/controls/select_columns.h"

#include <QPoint>

#include <functional>

namespace vorn::controls {

struct RecordWindowSettings {
    QString save_keyfield;
    shell::XValue save_value;
    QString save_fieldim;
    QString save_table;
    BookCondition save_where;
    QString save_order;
    QString save_sql;
    db::Args save_sqlArgs;  // the values the host's query binds
    QString save_editformname;
    QString save_fielddef;
    BookCondition save_fielditog;
    BookCondition save_fieldsel;
    bool save_c_org = false;
    shell::XValue save_var1;
    shell::XValue save_var2;
    shell::XValue save_var3;
    QString save_reporttype;
    QString save_sumcol;

    // Where the object sits: its top-left corner counted from the main window's corner
    // (its own top and left, and those of its containers and the form). The host keeps it.
    std::function<QPoint()> origin = [] { return QPoint(); };
    // The mouse pointer's position within the form, for an offset that is not given.
    std::function<QPoint()> pointer = [] { return QPoint(); };

    // The window's request with these settings, the caption and columns given, opened at the
    // anchor: an offset not given (0) is the pointer's, and the object's own place comes on
    // top of either.
    RecordLookupRequest request(const QString& caption, const SelectColumns& columns, int top,
                                int left) const;
};

}  // namespace vorn::controls
