#pragma once

// The product classifier (OKP) as its picker reads it: the free table
// add-ons\tables\tbl_okp.dbf of the program folder, read only, and the check of a classifier
// code with what the picker's box and name label show. The file is read once into a cursor of
// this connection, which the tree window's query and the checks read.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "ui/controls/code_check.h"
#include "ui/controls/tree_lookup.h"

#include <QString>

namespace vorn::controls {

class OkpBook {
public:
    static inline const QString kStoredPath = QStringLiteral("add-ons\\tables\\tbl_okp.dbf");

    OkpBook(db::Database& db, const shell::PublicVars& vars, shell::ParameterReader& parameters);
    ~OkpBook();
    OkpBook(const OkpBook&) = delete;
    OkpBook& operator=(const OkpBook&) = delete;

    // The tree window's settings: caption, columns, the query of every row ordered by parent
    // and code, pictures from num_pic, the returnable flag fl_return, the code in the texts.
    TreeBook book(const QString& value);

    // The picker's state: the code as last stored, the box's text and the name label.
    QString save_value;
    QString box;
    CheckShown label;

    // The check of the box: typed (on leaving the box) or after a choice in the window.
    void check(bool windowResult);
    void set_value(const QString& code);
    // Runs the typed check and gives the label's text.
    QString get_im();
    // The double click on the caption: box and code emptied, then the typed check.
    void clear();

    // The name of a code; nothing when the table has no such code or cannot be read.
    std::optional<QString> nameOf(const QString& code);

private:
    // Reads the file into the cursor once; false when it is missing or unreadable, and then
    // every code counts as unknown and the tree is empty.
    bool load();

    db::Database& db_;
    CodeCheck check_;
    QString cursor_;
    bool tried_ = false;
    bool loaded_ = false;
};

}  // namespace vorn::controls
