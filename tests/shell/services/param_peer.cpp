// Another workstation on the same database for the tests: one parameter operation per run.
//   param_peer <data folder> <program folder> get <name> <default>
//   param_peer <data folder> <program folder> set <name> <value>
// "get" prints the value read; both exit with 0 when the database opened.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/cls_adm.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>

#include <iostream>

using namespace vorn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    if (a.size() < 6) {
        return 2;
    }
    paths::setProgramFolder(a[2]);
    db::OpenOptions o;
    o.busyTimeoutMs = 5000;
    auto db = db::Database::open(a[1], o);
    if (!db) {
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    shell::AdmParameters adm(*db, vars);
    if (a[3] == "get") {
        std::cout << adm.SelectParameter(a[4], false, false, a[5]).toStdString() << std::endl;
    } else {
        adm.UpdateParameter(a[4], a[5]);
    }
    return 0;
}
