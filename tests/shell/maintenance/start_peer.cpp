// A program that starts on a data folder as the program does: it opens the database and runs
// the schema upgrade with the first start's work, then says what became of it.
//   start_peer <data folder> <program folder>
// Prints "done" when the upgrade ran, "skipped" when another program had the database, and
// "no database" when it could not be opened.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QCoreApplication>

#include <iostream>

using namespace vorn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        return 2;
    }
    paths::setProgramFolder(a[2]);
    db::OpenOptions o;
    o.busyTimeoutMs = 5000;
    auto db = db::Database::open(a[1], o);
    if (!db) {
        std::cout << "no database" << std::endl;
        return 0;
    }
    db->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    shell::cls_Error error(*db, vars, ui::installedOne());
    std::cout << (shell::start_check(*db, error) ? "done" : "skipped") << std::endl;
    return 0;
}
