#pragma once

// The grid's column sets of the fixed-asset statement: for each view the 39 description rows
// that the grid binds its columns 2 to 40 to, built anew before every computation from the
// workstation's display settings. Every view describes every row, so a column keeps its
// number whatever the settings hide; the drill-down, the menus and the depreciation posting
// address the columns by the positions below.

#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>

#include <array>

namespace vorn::shell {
class WorkstationSettings;
}

namespace vorn::materials::fixedassets {

// Grid column numbers (description row + 1; column 1 is the grid's mark).
namespace statement_column {
inline constexpr int kDescriptionRows = 39;
// View 1, and views 3 and 6 in the turnover layout.
inline constexpr int kFirstDateQuantity = 17;
inline constexpr int kFirstDateValue = 18;
inline constexpr int kReceiptQuantity = 19;
inline constexpr int kReceiptValue = 20;
inline constexpr int kDisposalQuantity = 21;
inline constexpr int kDisposalValue = 22;
inline constexpr int kLastDateQuantity = 23;
inline constexpr int kLastDateValue = 24;
// Views 3 and 6 in the inventory layout.
inline constexpr int kInventoryQuantity = 19;
inline constexpr int kInventoryBalanceValue = 20;
inline constexpr int kInventoryDepreciation = 22;
inline constexpr int kInventoryResidualValue = 24;
inline constexpr int kMonthlyDepreciation = 28;  // view 3 only
inline constexpr int kResidualAfterMonth = 30;   // view 3 only
// View 4: the quarters' receipts, disposals and balances.
inline constexpr int kFirstQuarterColumn = 17;
inline constexpr int kLastQuarterColumn = 40;
}  // namespace statement_column

// The display settings, as read for one build.
struct ColumnSettings {
    bool view1ByInventoryNumber = false;  // ob_var1_kod other than "0"
    bool view4ByInventoryNumber = false;  // ob_var4_kod other than "0"
    bool view4Quantities = false;         // ob_var4_kol other than "0"
    bool view4ResidualValues = false;     // ob_var4_sum other than "0"
    bool turnoverLayout = false;          // ob_var3_ved "0"
    bool view3ByInventoryNumber = false;  // ob_var3_kod other than "0"
    bool view3ResidualValues = false;     // ob_var3_sum other than "0"
    bool quantities = false;              // ob_var3_kol other than "0"
    bool januaryColumns = false;          // ob_var3_ost other than "0"
    bool namesOnEveryRow = false;         // ob_var3_allstr "1"
    bool vidbColumn = true;               // ob_var3_vidb "1"
    // The form's switches: the correspondent-analytics band and its three hide boxes.
    bool filterOnKoran = false;
    std::array<bool, 3> noKoran{};

    // The ob_var settings read anew; a missing key is stored with its default.
    static ColumnSettings read(shell::WorkstationSettings& settings);
};

// The dates the captions carry.
struct ColumnPeriod {
    QDate first;
    QDate last;
    QDate january;      // 1 January of the working year
    QString lastMonth;  // the month name of the last date
};

struct ColumnSet {
    grids::GridDescription columns;  // always kDescriptionRows rows
    int first_lock_column = 0;
};

// The column set of view 1, 3, 4 or 6; views without a set give no rows. The period must have
// been checked: its dates go into the captions as they are.
ColumnSet set_grid_columns(int view, const ColumnPeriod& period, const ColumnSettings& settings);

// Shows the monthly depreciation and the residual after it (grid columns 28 and 30 of view 3);
// every build hides them again.
void showMonthlyDepreciation(grids::GridDescription& columns);

// A date as the captions write it: day, month, two-digit year.
QString captionDate(const QDate& date);

}  // namespace vorn::materials::fixedassets
