#pragma once

// The journal grid's context menus laid out as menus, each entry calling the host form.

#include "ui/grids/cls_grid_form_menu.h"

#include <vector>

class QMenu;

namespace vorn::grids {

class GridHost;

// Adds the entries to the menu; each calls its method of the host when triggered.
void fillGridMenu(QMenu& menu, GridHost& host, const std::vector<JournalMenuEntry>& entries);
// What an entry calls.
void runGridMenuAction(GridHost& host, GridMenuAction action);

}  // namespace vorn::grids
