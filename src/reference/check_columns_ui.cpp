/*
 * Answers the check state and the text of the chosen columns itself and leaves every other request
 * to `CursorModel`.
 */
#include "reference/check_columns_ui.h"

namespace vorn::reference {

QVariant CheckColumnsModel::data(const QModelIndex& index, int role) const {
    if (!checks_.contains(index.column())) {
        return CursorModel::data(index, role);
    }
    if (role == Qt::CheckStateRole) {
        const bool on = CursorModel::data(index, Qt::DisplayRole).toString().trimmed() == "1";
        return on ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole) {
        // Empty text keeps the stored digit from showing beside the box.
        return QString();
    }
    return CursorModel::data(index, role);
}

}  // namespace vorn::reference
