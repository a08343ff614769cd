#pragma once

// What a record lookup shares without a widget: the settings of the record reference window
// that a lookup opens (the save_ properties of cls_txt_spr), the column description it hands
// over, and the window as the lookup sees it. The window itself belongs to the grids, which
// implement RecordLookup; a lookup is given one.

#include "platform/db/value.h"
#include "shell/services/xvalue.h"
#include "ui/controls/code_check.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::controls {

// The column description of a record window (arr_for_select): one row per shown column, in
// display order, of six or seven text cells: the field, the header text, the width in pixels
// ("0" hides the column), the ordering a click on the header applies, "1" when the column is
// searched and filtered by value, the filter's input mask and, in a seventh cell, the
// ordering of the print after a sort by the column. A cell left out counts as empty.
using ColumnCells = std::vector<QStringList>;

// The settings of one record window over a table, a cursor or a query. Keys travel as values
// of the engine: a null value is an empty key.
struct RecordBook {
    QString save_caption = QStringLiteral(" Справочник");
    ColumnCells array_cursor;
    QString save_keyfield = QStringLiteral("c_tab");
    db::Value save_value;  // the key to stand on, and the key chosen
    QString save_fieldim;  // the field shown in the window's full-name box
    QString save_table;    // also the table that delete and mark work on
    BookCondition save_where;
    QString save_order;
    // A complete query in place of the one built from the table: the mark column first,
    // then the described fields; the program writes it, with its values bound.
    BookCondition save_sql;
    QString save_editformname;
    QString save_fielddef;  // the logical field of the default mark
    // Conditions over the window's rows, written by the program: the summary rows (the
    // toggle "Ит") and the rows shown until "Все" is pressed.
    BookCondition save_fielditog;
    BookCondition save_fieldsel;
    bool save_c_org = false;
    // The extra values passed to the edit form; missing ones are not passed.
    shell::XValue save_var1;
    shell::XValue save_var2;
    shell::XValue save_var3;
    QString save_reporttype;  // the print template's number; empty: "00"
    QString save_sumcol;      // the field totalled under the grid
    int save_width = 0;       // 0: the window's own size
    int save_heigh = 0;
    QString save_grfield;  // the group field of the group combo (ob_gr)
    QString save_fieldfind1;
    QString save_fieldfind2;
    QString save_stringsel;  // kept for the wrappers; the window has no such parameter

    // Takes the caller's description over (the caller's copy is not needed after).
    void save_array(ColumnCells cells) { array_cursor = std::move(cells); }
};

// One opening of the record window: the book and the anchor in the coordinates of the form
// (the pointer's offset, or the given offsets, plus the top and left of the box and of its
// containers); a top of 0 centres the window.
struct RecordLookupRequest {
    RecordBook book;
    int top = 0;
    int left = 0;
};

// The record reference window as a lookup sees it: modal, it opens over the book standing
// on save_value and gives back the key of the chosen row, or nothing when it was closed
// without a choice (or the chosen row had an empty key).
class RecordLookup {
public:
    virtual ~RecordLookup() = default;
    virtual std::optional<db::Value> choose(const RecordLookupRequest& request) = 0;
};

}  // namespace vorn::controls
