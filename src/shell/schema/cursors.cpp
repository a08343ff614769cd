#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Lists that live as long as their form.
void addCursorLayouts(db::Catalog& c) {
    // The findings of the suspicious-postings checks: one row per check that found anything.
    c.add({"tmp_table_on_error",
           {I("counter"), C("warning", 30), C("num_err", 10), C("descript", 254), I("varview")},
           {}});
}

}  // namespace vorn::shell::schema
