#pragma once

// The sections of a print form that stay empty are cut out of the filled sheet by a table of
// row ranges. The ranges are counted in the sheet as it was filled, so a table reads like the
// template; each cut moves the rows below it up, and the later cuts follow them.

#include <vector>

namespace vorn::shell {

class CExportTableToExcel;

struct RowCut {
    int first = 0;  // from 1, both rows deleted
    int last = 0;
    friend bool operator==(const RowCut&, const RowCut&) = default;
};

// Deletes each range of `cuts` from sheet `sheet` of the engine's open workbook, its start
// reduced by the rows that the cuts before it took away. The ranges stand in ascending order
// and do not overlap; a range that does not, or an empty one, stops the cutting there. False
// when something was not cut (no workbook, no such sheet, a range out of order).
bool cutRows(CExportTableToExcel& excel, int sheet, const std::vector<RowCut>& cuts);

}  // namespace vorn::shell
