/*
 * Holds the fixed entry lists behind the grid's two context menus, in display order. Each list is
 * built on the first call and then handed out by reference to the same object, so its address also
 * tells which menu it is. An entry carries only an action value; running it is left to
 * runGridMenuAction.
 */
#include "ui/grids/cls_grid_form_menu.h"

namespace vorn::grids {

namespace {

JournalMenuEntry entry(const char* caption, GridMenuAction action) {
    return {QString::fromUtf8(caption), action};
}

// The missing action marks a separator for fillGridMenu; the empty caption is not looked at.
JournalMenuEntry separator() {
    return {QString(), std::nullopt};
}

}  // namespace

const std::vector<JournalMenuEntry>& menu_for_grid() {
    using A = GridMenuAction;
    static const std::vector<JournalMenuEntry> entries = {
        entry("   Расшифровка по документам", A::call_documents),
        separator(),
        entry("   Дополнительные функции", A::show_select_window),
        entry("   Печатные формы", A::show_print_forms),
        separator(),
        entry("   Найти", A::func_find),
        entry("   Фильтр (установить/снять)", A::func_filtr),
        entry("   Фильтр по значению", A::func_filtr_on_value),
        separator(),
        entry("   Сортировка", A::set_order),
        entry("   Закрепить / снять закрепление", A::set_lockcolumns),
        separator(),
        entry("   Цветовая схема", A::grid_color_settings),
    };
    return entries;
}

// cls_grid_form::do_grid_menu compares the address of this list to name the menu, so a host's
// gridMenu() has to return this very reference; an equal copy would be taken for the standard
// menu.
const std::vector<JournalMenuEntry>& menu_for_grid_spr() {
    using A = GridMenuAction;
    static const std::vector<JournalMenuEntry> entries = {
        entry("   Новая позиция", A::add_edit_grid_line_new),
        entry("   Изменить позицию", A::add_edit_grid_line_edit),
        entry("   Удалить позицию", A::delete_grid_line),
        separator(),
        entry("   Копировать запись", A::copy_grid_line),
        separator(),
        entry("   Найти", A::func_find),
        entry("   Фильтр (установить/снять)", A::func_filtr),
        entry("   Фильтр по значению", A::func_filtr_on_value),
        separator(),
        entry("   Сортировка", A::set_order),
        entry("   Закрепить / снять закрепление", A::set_lockcolumns),
        separator(),
        entry("   Цветовая схема", A::grid_color_settings),
    };
    return entries;
}

}  // namespace vorn::grids
