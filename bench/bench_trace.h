#pragma once

// The statements of a connection that take long, printed as they end: where a bench's time
// goes.

#include <sqlite3.h>

#include <cstdio>

namespace vorn::bench {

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
