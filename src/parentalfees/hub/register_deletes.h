#pragma once

// What a delete in the hub does besides the targets of its register's definition: the
// register's own checks before the question (each with its message) and its own steps, run
// in every attempt before the targets. Panel 1's current row is `row1`, panel 2's `row2`.

#include "ui/panels/m_grid_panel.h"

#include <QString>

#include <optional>

namespace vorn::shell {
class ParentalFees;
}

namespace vorn::parentalfees {

inline const QString kChildHasAttendance =
    QStringLiteral("Выбранного ребёнка нельзя удалить, так как на него заведены посещения.");
inline const QString kChildHasAccruals =
    QStringLiteral("Выбранного ребёнка нельзя удалить, так как на него заведены начисления.");
inline const QString kChildHasPayments =
    QStringLiteral("Выбранного ребёнка нельзя удалить, так как на него заведены выплаты.");
inline const QString kSheetUsed = QStringLiteral(
    "Выбранный табель посещаемости нельзя удалить, так как по нему произведены начисления.");
inline const QString kCannotDelete = QStringLiteral("Данная запись не может быть удалена.");
inline const QString kStayHasAccruals = QStringLiteral(
    "Данная запись не может быть удалена.\nТак как, есть начисления на этого ребенка в этой "
    "группе");
inline const QString kStayHasPayments = QStringLiteral(
    "Данная запись не может быть удалена.\nТак как, есть выплаты у этого ребенка в этой группе");

// The refusal of the register's own checks, or nothing when the delete may go on; a check
// that cannot be read refuses with the plain refusal.
// Without the fee service a correction is never deleted.
std::optional<QString> deleteRefusal(db::Database& db, shell::ParentalFees* fees, int reg,
                                     int panel, const panels::PanelRow& row1,
                                     const panels::PanelRow& row2);

// The register's own steps of one attempt; false when a statement failed.
bool deleteSteps(db::Database& db, int reg, int panel, const panels::PanelRow& row1,
                 const panels::PanelRow& row2);

}  // namespace vorn::parentalfees
