#pragma once

// The tree code lookup as a picker sees it: the settings that go to the tree reference window
// (the save_ properties of cls_txt_tree), and the window itself behind an interface, since it
// lives in the grids above this layer.

#include "platform/db/value.h"

#include <QString>

#include <optional>

namespace vorn::controls {

struct TreeBook {
    QString save_caption;
    QString save_field_kod;         // the code column: the value returned
    QString save_field_kod_parent;  // the parent-code column that builds the tree
    QString save_value;             // the current code: the node to open on
    QString save_field_im;
    QString save_sql;  // the query of the nodes, written by the program
    db::Args save_sqlArgs;
    QString save_editformname;
    QString save_field_def;        // empty: none
    QString save_field_fl_pic;     // empty: none
    QString save_field_fl_return;  // empty: every code may be returned
    bool save_fl_no_kod_to_text = false;
    QString save_field_view;  // the column shown in the text box; not passed to the window
};

struct TreeLookupRequest {
    TreeBook book;
    // The anchor counted from the main window's corner.
    int top = 0;
    int left = 0;
};

// Opens the tree window with the first thirteen of its arguments (so without a find) and
// gives back the code chosen, or nothing when the window was cancelled.
class TreeLookup {
public:
    virtual ~TreeLookup() = default;
    virtual std::optional<QString> choose(const TreeLookupRequest& request) = 0;
};

}  // namespace vorn::controls
