#pragma once

// A new database of the program's schema in a folder, as the first start of the program
// makes it, for the benchmarks that seed their own data.

#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QDir>

#include <memory>

namespace vorn::bench {

inline std::unique_ptr<db::Database> freshDatabase(const QString& folder) {
    QDir().mkpath(folder);
    auto db = db::Database::open(folder);
    if (!db) {
        return nullptr;
    }
    db->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    ui::ScriptedUi quiet;
    shell::cls_Error error(*db, vars, quiet);
    return shell::start_check(*db, error) ? std::move(db) : nullptr;
}

}  // namespace vorn::bench
