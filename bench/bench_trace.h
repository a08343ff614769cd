#pragma once

// What a bench on a shared machine prints beside its figures: the load it ran under, and the
// statements of a connection that took long, as they end (where the time goes).

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

namespace vorn::bench {

// The load averages of the last 1, 5 and 15 minutes.
inline QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2)
                                       : QStringLiteral("?");
}

// Prints, from now on, each statement of the connection that ran at least `*ms` milliseconds,
// with its time.
inline void traceSlow(sqlite3* connection, double* ms) {
    sqlite3_trace_v2(
        connection, SQLITE_TRACE_PROFILE,
        [](unsigned, void* context, void* statement, void* nanoseconds) {
            const double took = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
            if (took >= *static_cast<double*>(context)) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
                std::printf("      %9.1f ms  %.300s\n", took, sql ? sql : "?");
                sqlite3_free(sql);
            }
            return 0;
        },
        ms);
}

}  // namespace vorn::bench
