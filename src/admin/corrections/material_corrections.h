#pragma once

// The corrections of the directory of materials: identical inventory items of one account group
// merged into the first of them, every reference to a merged item moved to the one kept; and
// the opening balances of materials of the working organisation and year grouped to one row for
// each set of equal attributes. Each runs whole in one transaction or not at all.

#include <QString>

#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

extern const QString kMergeDone;     // "Объединение прошло !!!"
extern const QString kGroupingDone;  // "Остатки на начало года сгруппированы !!!"

// A column that names an item of the directory by its code.
struct ItemCodeColumn {
    const char* table;
    const char* column;
    const char* condition = nullptr;  // which rows hold an item code, when not all do
};

// The columns the merge moves to the survivor's code.
const std::vector<ItemCodeColumn>& mergedColumns();
// The columns that name items by code and that the merge leaves: copies kept by the logs,
// and references that never name an inventory item.
const std::vector<ItemCodeColumn>& columnsLeftByMerge();
// The tables of an item's attribute rows (`c_mat` = the item's key), deleted with it.
const std::vector<const char*>& itemAttributeTables();

// Inside the caller's transaction: the items of account 105 merged, group by group, into the
// first one entered that bears the same short and full names (letter case counts, trailing
// blanks do not). False when a statement failed.
bool mergeIdenticalMaterials(db::Database& db);
// Inside the caller's transaction: the balances of the organisation and year grouped, the
// quantities and sums added exactly, then the rows of zero quantity and zero sum removed.
bool groupMaterialBalances(db::Database& db, int organisation, int year);

// The buttons: the guard, the work, the closing message.
bool runMerge(shell::Session& session);
bool runGrouping(shell::Session& session);

}  // namespace vorn::admin::corrections
