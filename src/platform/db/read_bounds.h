#pragma once

#include <cstdint>

namespace vorn::db {

// What a query that a file supplied may take before it is stopped with a message. A table
// block of a template fills one sheet, and a sheet holds 1 048 576 rows: more could never be
// printed, while the longest print forms (a year's journal of a large office) run to some
// tens of thousands. The memory is that of the rows held and what the engine takes besides
// while the statement runs; 100 000 rows of twenty short columns, more than any print form
// has, take about 200 MB. A workbook's cell holds 32 767 characters, so no value of a print
// form comes near 16 MB.
//
// A statement that runs for minutes without a row (a recursion that never ends, counted or
// sorted) is stopped by its time and by the temporary files its sorts spill to disk. The
// longest print forms read a year of a large office's postings in some seconds, and sort
// some hundreds of MB; two minutes, the program's longest wait for a lock, and 1 GB are well
// past them.
struct ReadBounds {
    std::int64_t rows = 1048576;
    std::int64_t bytes = std::int64_t(512) << 20;
    int valueBytes = 16 << 20;
    std::int64_t milliseconds = 120000;
    std::int64_t temporaryBytes = std::int64_t(1) << 30;
};

}  // namespace vorn::db
