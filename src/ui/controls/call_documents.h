#pragma once

// call_documents: the invisible object through which a statement, a book or a check list
// shows the operations (or material lines) behind one of its figures. The host builds the
// query of the rows; the object supplies the column set of the variant, the window's
// settings and the way back: the key of the row confirmed with OK ends up in save_value.
// It opens no document itself and writes nothing.

#include "ui/controls/record_lookup.h"
#include "ui/controls/record_window_settings.h"
#include "ui/controls/select_columns.h"

#include <QPoint>

#include <functional>

namespace vorn::controls {

class call_documents : public RecordWindowSettings {
public:
    explicit call_documents(RecordLookup& window);

    // The column set of a variant ("1" operations, "2" material lines, "3" operations with
    // their analytics and additional codes); empty for any other.
    static const SelectColumns& columnSet(const QString& variant);
    // Every set as a reviewer reads it, one line per column.
    static QString columnSetsListing();

    QString save_caption;
    SelectColumns array_cursor;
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
