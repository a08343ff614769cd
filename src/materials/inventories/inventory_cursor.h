#pragma once

// The statement cursor of the inventories statement: the rows of a computation written into
// the window's cursor under the columns of its view, which the print, the drill-down, the
// operations and the print forms read.

#include "materials/inventories/inventory_statement.h"
#include "platform/db/catalog.h"

namespace vorn::materials::inventories {

// The columns of the statement's view: c_tab, gr, gr2, gr3, the view's own columns, the
// figures (quantity, amount, price of each) and fl_sel; the chessboard's pairs, Total_k,
// Total_s, fl_sel and formatline.
db::TableDef inventoryLayout(const QString& name, const InventoryStatement& st, bool filterOnKoran,
                             const InventorySettings& settings);

// The cursor `name` made anew with the statement's rows. False when a statement failed (the
// cursor is then dropped).
bool writeInventoryStatement(db::Database& db, const QString& name, const InventoryStatement& st,
                             bool filterOnKoran, const InventorySettings& settings);

}  // namespace vorn::materials::inventories
