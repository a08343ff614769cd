#include "ledger/drill_window_ui.h"

#include "ui/controls/call_documents.h"
#include "ui/controls/placement_ui.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include <algorithm>

namespace vorn::ledger {

bool drillMenu(QTableView& grid, QWidget& owner, const QPoint& at,
               const std::function<bool(int position)>& leads, const QString& entry) {
    const QModelIndex cell = grid.indexAt(at);
    if (!cell.isValid() || !leads(grid.horizontalHeader()->visualIndex(cell.column()) + 1)) {
        return false;
    }
    grid.setCurrentIndex(cell);
    QMenu menu(&owner);
    menu.setObjectName(QStringLiteral("menu_call_documents"));
    QAction* action = menu.addAction(entry);
    return menu.exec(grid.viewport()->mapToGlobal(at)) == action;
}

bool showPostings(controls::RecordLookup& records, QWidget& window, const QWidget& grid,
                  int columnLeft, const QString& columnSet, const db::SqlCondition& list,
                  std::optional<int> top) {
    controls::call_documents Call_documents1(records);
    Call_documents1.origin = [&window] { return controls::inMainArea(&window); };
    Call_documents1.pointer = [&window] { return window.mapFromGlobal(QCursor::pos()); };
    Call_documents1.save_value = 0;
    Call_documents1.fill_array(columnSet);
    Call_documents1.save_sql = list.sql;
    Call_documents1.save_sqlArgs = list.args;
    // Beside the amount's column.
    Call_documents1.call_form(top.value_or(grid.y()), std::max(columnLeft + grid.x(), 1));
    return !Call_documents1.save_value.isEmpty();
}

}  // namespace vorn::ledger
