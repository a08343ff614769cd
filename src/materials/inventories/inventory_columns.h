#pragma once

// The grid columns of the inventories statement: forty description rows per view, at fixed
// places whatever the settings (a row a view does not show is hidden and names a column its
// cursor has), and the chessboard's columns by the place and person pairs of its list.

#include "materials/inventories/inventory_statement.h"
#include "ui/grids/grid_description.h"

#include <QDate>

#include <array>
#include <optional>
#include <vector>

namespace vorn::materials::inventories {

inline constexpr int kDescriptionRows = 40;

// The workstation's column settings; a value other than "1" counts as off.
struct ColumnSettings {
    bool ost = false;     // ob_var5_ost: the opening balances' block
    bool cena = false;    // ob_var5_cena: the price of every block
    bool allstr = false;  // ob_var5_allstr: the names on every row in views 3 and 4
    bool vidb = true;     // ob_var5_vidb: the budget kind in views 3 and 4
    bool grmat = false;   // ob_var5_grmat: the material group in view 3
};

// What the columns follow: the computation's view, flags, list and dates.
struct ColumnInputs {
    int view = 0;
    bool filterOnKoran = false;
    std::array<bool, 3> noKoran{};
    std::vector<ChessColumn> chess;
    QDate from;
    QDate to;
    QDate january;  // 1 January of the working year
    ColumnSettings settings;
};

struct InventoryColumns {
    grids::GridDescription rows;  // forty, row n is the grid's column n + 1
    int firstLockColumn = 0;
    int headerHeight = 32;
};

// Nothing for a view outside 1 to 5: the grid keeps the description it has.
std::optional<InventoryColumns> set_grid_columns(const ColumnInputs& in);

// The stem of the pair of place `kodxr` and person `kodmol`; "nonee" when the list has none.
QString get_field_name(const std::vector<ChessColumn>& chess, const QString& kodxr,
                       const QString& kodmol);

// The chessboard's columns after the leading ones, each item preceded by ", ": 0 the final
// list (stem_k, stem_s), 2 the item rows over the cross tables r1 and r2, 3 the total row.
QString get_fields_string(const std::vector<ChessColumn>& chess, int lVar);

}  // namespace vorn::materials::inventories
