#include "treasury/records/stored_row.h"

#include "platform/ui/ui.h"

namespace vorn::treasury {

bool updateStoredRow(db::Database& db, ui::Ui& ui, QStringView table,
                     const std::vector<std::pair<QString, db::Value>>& values,
                     QStringView keyColumn, std::int64_t key, const QString& gone) {
    const QString where = keyColumn.toString() + QStringLiteral(" = ?");
    if (!db.update(table, values, where, {key})) {
        return false;
    }
    if (db.changes() == 0) {
        ui.messageBox(gone, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
        return false;
    }
    return true;
}

bool datedForTheRegistry(ui::Ui& ui, std::initializer_list<QDate> dates, const QString& missing) {
    for (const QDate& d : dates) {
        if (d.isValid()) {
            return true;
        }
    }
    ui.messageBox(missing, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
    return false;
}

}  // namespace vorn::treasury
