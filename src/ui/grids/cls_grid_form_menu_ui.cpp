/*
 * Turns the entry lists into live menu items and routes a triggered item to the host form.
 * fillGridMenu binds each action value to the host, and runGridMenuAction later translates that
 * value into one virtual call, so an overriding host is reached before the grid.
 */
#include "ui/grids/cls_grid_form_menu_ui.h"

#include "ui/grids/cls_grid_form_ui.h"

#include <QMenu>

namespace vorn::grids {

// The host is captured by reference and has to outlive the menu. The menu is the context of each
// connection, so the connections end with it.
void fillGridMenu(QMenu& menu, GridHost& host, const std::vector<JournalMenuEntry>& entries) {
    for (const JournalMenuEntry& e : entries) {
        if (!e.action) {
            menu.addSeparator();
            continue;
        }
        const GridMenuAction action = *e.action;
        QObject::connect(menu.addAction(e.caption), &QAction::triggered, &menu,
                         [&host, action] { runGridMenuAction(host, action); });
    }
}

void runGridMenuAction(GridHost& host, GridMenuAction action) {
    using A = GridMenuAction;
    switch (action) {
        case A::call_documents:
            host.call_documents();
            return;
        case A::show_select_window:
            // The entry is shown for every host; without the list, choosing it does nothing.
            if (host.hasDopFunctions()) {
                host.show_select_window();
            }
            return;
        case A::show_print_forms:
            if (host.hasPrintForms()) {
                host.show_print_forms();
            }
            return;
        case A::func_find:
            host.func_find();
            return;
        case A::func_filtr:
            host.func_filtr(true);
            return;
        case A::func_filtr_on_value:
            host.func_filtr_on_value();
            return;
        case A::set_order:
            // No column is named, so the default host makes the grid sort by its active column.
            host.set_order();
            return;
        case A::set_lockcolumns:
            host.set_lockcolumns();
            return;
        case A::grid_color_settings:
            host.grid_color_settings();
            return;
        case A::add_edit_grid_line_new:
            // The first argument tells a new row from an edited one, the second that the call came
            // from the menu.
            host.add_edit_grid_line(true, true);
            return;
        case A::add_edit_grid_line_edit:
            host.add_edit_grid_line(false, true);
            return;
        case A::delete_grid_line:
            host.delete_grid_line();
            return;
        case A::copy_grid_line:
            host.copy_grid_line();
            return;
    }
}

}  // namespace vorn::grids
