#pragma once

// The item picker cls_txt_spr_sprmat without its widget: the settings with which the record
// lookup opens the item directory materspr, the item check with what the box and the name
// label show, and the item's key and columns. A code comes only from the window or from
// set_value: typed text never changes it.

#include "platform/db/database.h"
#include "shell/services/org_requisites.h"
#include "ui/controls/code_check.h"
#include "ui/controls/record_lookup.h"
#include "ui/controls/select_columns.h"

namespace vorn::controls {

class SprMatItem {
public:
    SprMatItem(db::Database& db, shell::OrgRequisites& oorg, CodeCheck check);

    // The settings the picker's Init gives its record lookup; the host then narrows the rows
    // through the member's save_where (its codes bound) and may change the order and the
    // first extra value of the edit form.
    static const SelectColumns& columns();
    static RecordBook book();

    QString save_value;
    QString box;
    CheckShown label;

    QString get_value() const { return save_value; }
    void set_value(const QString& code);
    QString get_im() const { return label.text; }
    // The key of the item with the chosen code; 0 when none is chosen or none has it.
    std::int64_t get_c_tab();
    // A column of the chosen item; an empty name is its name.
    std::optional<db::Value> get_field(const QString& column = {});
    // The box left, after a choice in the window, from set_value and on clearing.
    void check();
    // A row confirmed in the window.
    void chosen(const QString& code);
    // The double click on the caption.
    void clear();

private:
    db::Database& db_;
    shell::OrgRequisites& oorg_;
    CodeCheck check_;
};

}  // namespace vorn::controls
