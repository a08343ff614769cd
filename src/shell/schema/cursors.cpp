#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Lists that live as long as their form.
void addCursorLayouts(db::Catalog& c) {
    // The findings of the suspicious-postings checks: one row per check that found anything.
    c.add({"tmp_table_on_error",
           {I("counter"), C("warning", 30), C("num_err", 10), C("descript", 254), I("varview")},
           {}});
    // The writable books that a picker prepares from a larger table for the code reference
    // window, under these fixed names; the window writes their rows back into the table.
    c.add({"tmp_cursor_an",
           {C("kodan", 10), openText("im"), C("ved", 3), C("okato", 11), C("dolgnost", 100)},
           {}});
    c.add({"tmp_cursor_mol", {C("kodmol", 3), openText("im")}, {}});
    c.add({"tmp_cursor_operations", {C("kod", 4), openText("im"), C("ret_urn", 10)}, {}});
    c.add(
        {"tmp_cursor_programma", {C("kod", 4), openText("im"), L("fl_def"), C("ret_urn", 10)}, {}});
    c.add({"tmp_cursor_plp_kods", {C("kod", 10), C("im", 150), L("fl_def"), C("ret_urn", 10)}, {}});
}

}  // namespace vorn::shell::schema
