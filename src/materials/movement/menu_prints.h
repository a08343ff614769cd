#pragma once

// The print forms of the menu requisitions' registry: which form, and what it prints (its
// texts and its table) from the current requisition or from every listed one. The forms are
// filled by the template engine through the internal moves' export; nothing is written.

#include "materials/movement/menu_requisitions.h"
#include "materials/movement/move_prints.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::materials {

// The forms in the order of the choice list (value, caption, template).
const std::vector<MovePrintChoice>& menuPrintChoices();

// What the registry hands the print: its current requisition, the ones it lists, and the
// names of the entries chosen in "От кого" and "Кому" (empty for the blank one).
struct MenuPrintSource {
    std::int64_t current = 0;
    std::vector<std::int64_t> listed;
    QString otkogo, komu;
};

// The form `variant` (1 to 4); nothing for another value or without a current requisition.
// `engine` gives the date texts.
std::optional<MovePrint> buildMenuPrint(db::Database& db, shell::cls_Org& oorg,
                                        const shell::CExportTableToExcel& engine, int variant,
                                        const MenuPrintSource& source);

}  // namespace vorn::materials
