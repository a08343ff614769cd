#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Parameters of the database and the users of the program.
void addAdminTables(db::Catalog& c) {
    // Settings of the whole database, under keys of two layouts (cls_Adm and cls_Org).
    // `id` keeps the order in which rows were stored, which decides between rows that match
    // one key. `kod` holds the longest composed key in use (name, year and organisation);
    // `parameter` holds a 250-character piece of the organisation layout with room to spare.
    c.add({QStringLiteral("admin"),
           {Auto(QStringLiteral("id")), C(QStringLiteral("kod"), 60),
            C(QStringLiteral("parameter"), 254), I(QStringLiteral("num"))},
           {{QStringLiteral("admin_kod"), {QStringLiteral("kod")}}}});

    // Users, kept by the user-administration application; login 1 is the administrator.
    // `Field1` lists the document kinds the user may use, two-character codes between
    // commas, as long as the list of kinds grows.
    c.add({QStringLiteral("table_logins"),
           {Auto(QStringLiteral("c_tab")), C(QStringLiteral("kod"), 50),
            C(QStringLiteral("pas"), 50), M(QStringLiteral("Field1")),
            // Wrong passwords in a row and the time of the last, kept with the user so that
            // a new start of the program does not give the free tries again.
            I(QStringLiteral("fail_count")), T(QStringLiteral("fail_time"))},
           {}});
}

}  // namespace vorn::shell::schema
