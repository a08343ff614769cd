#pragma once

// The context menus of the journal grid: the standard one (menu_for_grid), which the grid
// opens itself, and the one of the reference-style hosts (menu_for_grid_spr), which adds
// their own entries for rows. Each entry calls a method of the host form; the widgets lay
// the entries out (cls_grid_form_menu_ui.h).

#include <QString>

#include <optional>
#include <vector>

namespace vorn::grids {

enum class GridMenuAction {
    call_documents,
    show_select_window,  // acts only for a host with a list of additional functions
    show_print_forms,    // acts only for a host with a list of print forms
    func_find,
    func_filtr,  // with from menu true
    func_filtr_on_value,
    set_order,        // without a column: the active one
    set_lockcolumns,  // without a count
    grid_color_settings,
    add_edit_grid_line_new,   // add_edit_grid_line (true, true)
    add_edit_grid_line_edit,  // add_edit_grid_line (false, true)
    delete_grid_line,
    copy_grid_line,
};

struct JournalMenuEntry {
    QString caption;
    std::optional<GridMenuAction> action;  // none: a separator
};

const std::vector<JournalMenuEntry>& menu_for_grid();
const std::vector<JournalMenuEntry>& menu_for_grid_spr();

}  // namespace vorn::grids
