#pragma once

// call_documents: the invisible object through which a statement, a book or a check list
// shows the operations (or material lines) behind one of its figures. The host builds the
// query of the rows; the object supplies the column set of the variant, the window's
// settings and the way back: the key of the row confirmed with OK ends up in save_value.
// It opens no document itself and writes nothing.

#include "ui/controls/record_lookup.h"
#include "ui/controls/select_columns.h"

#include <QPoint>

#include <functional>

namespace vorn::controls {

class call_documents {
public:
    explicit call_documents(RecordLookup& window);

    // The column set of a variant ("1" operations, "2" material lines, "3" operations with
    // their analytics and additional codes); empty for any other.
    static const SelectColumns& columnSet(const QString& variant);
    // Every set as a reviewer reads it, one line per column.
    static QString columnSetsListing();

    QString save_caption;
    SelectColumns array_cursor;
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

    void Init();
    // Variant "4" is kept for later: it sets the report type and leaves the columns as they
    // are. The key, the name column and the edit form stay as the host set them.
    void fill_array(const QString& variant);
    void save_array(SelectColumns&& columns);
    // Opens the window at the anchor (0: the pointer's offset on that axis) and waits for it.
    void call_form(int top = 0, int left = 0);
    // The window's parameters as call_form would give them now.
    RecordLookupRequest request(int top, int left) const;

private:
    RecordLookup& window_;
};

}  // namespace vorn::controls
