#pragma once

// The way from an amount of a ledger window to the postings behind it: the grid's context menu
// on the amounts that lead somewhere, and the list of postings opened beside the amount's
// column, from which the user may confirm a document.

#include "platform/db/sql_condition.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QTableView;
class QWidget;

namespace vorn::controls {
class RecordLookup;
}

namespace vorn::ledger {

// The right button at `at` (the grid's viewport): on a cell whose display position (from 1)
// `leads` accepts, that cell becomes current and the menu "menu_call_documents" offers its one
// entry; true when the entry was chosen.
bool drillMenu(QTableView& grid, QWidget& owner, const QPoint& at,
               const std::function<bool(int position)>& leads, const QString& entry);

// The list of postings `list` in column set `columnSet`, opened near the top of the grid (or
// at `top` of the window) beside `column`; true when the user confirmed a document.
bool showPostings(controls::RecordLookup& records, QWidget& window, const QWidget& grid,
                  int columnLeft, const QString& columnSet, const db::SqlCondition& list,
                  std::optional<int> top = std::nullopt);

}  // namespace vorn::ledger
