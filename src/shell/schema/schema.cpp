#include "shell/schema/schema.h"

namespace vorn::shell::schema {

const db::Catalog& catalog() {
    static const db::Catalog c = [] {
        db::Catalog c;
        addAdminTables(c);
        return c;
    }();
    return c;
}

}  // namespace vorn::shell::schema
