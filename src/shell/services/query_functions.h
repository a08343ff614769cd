#pragma once

namespace vorn::db {
class Database;
}

namespace vorn::shell {

// Registers on a connection the services that report queries call once per row:
//   cgetnum(text [, separator [, width [, size]]])   the sort key of a dotted number
//   getstrgroupamort(group), getstrmetodamort(method) the names of depreciation groups and
//                                                    methods, '' for null or another number
// Row numbers, running sums and repeats within one query are the engine's own window
// functions: row_number() OVER (...), sum(...) OVER (ORDER BY ...) (over whole kopecks for
// amounts), lag(...) OVER (...); first-not-null is coalesce(). The caller that opens the
// database registers them once; they survive a reopen.
bool registerQueryFunctions(db::Database& db);

}  // namespace vorn::shell
