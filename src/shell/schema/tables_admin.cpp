#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Parameters of the database and the users of the program.
void addAdminTables(db::Catalog& c) {
    Q_UNUSED(c);
}

}  // namespace vorn::shell::schema
