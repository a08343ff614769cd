/*
 * Translates row ranges counted in the filled sheet into deletions on a sheet that shrinks with
 * each cut.
 */
#include "shell/excel/row_cuts.h"

#include "shell/excel/c_export_table_to_excel.h"

namespace vorn::shell {

bool cutRows(CExportTableToExcel& excel, int sheet, const std::vector<RowCut>& cuts) {
    int deleted = 0;
    int below = 0;  // the last row of the previous cut
    for (const RowCut& c : cuts) {
        if (c.first < 1 || c.last < c.first || c.first <= below) {
            return false;
        }
        // For cuts 5-7 and 10-12 the second call gets row 7 and count 2, the rows beyond its
        // first.
        if (!excel.DelLine(sheet, c.first - deleted, c.last - c.first)) {
            return false;
        }
        deleted += c.last - c.first + 1;
        below = c.last;
    }
    return true;
}

}  // namespace vorn::shell
