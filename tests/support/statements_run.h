#pragma once

// The statements the engine runs on a connection while some work is done, each with its values
// in place (a trigger's own steps aside): for tests that a window or a run reads its rows in a
// few statements, whatever the number of rows.

#include "platform/db/database.h"

#include <sqlite3.h>

#include <QStringList>

#include <cstring>
#include <functional>

namespace vorn::test {

inline QStringList statementsRun(db::Database& db, const std::function<void()>& work) {
    QStringList out;
    sqlite3_trace_v2(
        db.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void* text) {
            if (std::strncmp(static_cast<const char*>(text), "--", 2) != 0) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
                static_cast<QStringList*>(context)->push_back(QString::fromUtf8(sql));
                sqlite3_free(sql);
            }
            return 0;
        },
        &out);
    work();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return out;
}

}  // namespace vorn::test
