#pragma once

// The tables that the service tests write: the system's catalog, and a short layout for a
// table that the catalog does not declare yet, holding only what the services read.

#include "platform/db/catalog.h"
#include "shell/schema/schema.h"

namespace vorn::test {

inline db::Catalog serviceCatalog() {
    using namespace db::col;
    db::Catalog c = shell::schema::catalog();
    if (!c.find(u"table_stat_an")) {
        c.add(db::TableDef{"table_stat_an", {Auto("c_tab"), C("kod", 10), I("fl_year")}, {}});
    }
    return c;
}

}  // namespace vorn::test
