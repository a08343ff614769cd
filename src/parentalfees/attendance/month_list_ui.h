#pragma once

// What the windows of the month's sheet and accrual share: the group box over a form's list,
// fields and list cells that take only whole numbers or numbers of a few decimals, and the
// showing of such a number.

#include "parentalfees/attendance/month_cells.h"
#include "parentalfees/records/group_month.h"
#include "platform/db/fixed.h"

#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QLineEdit;

namespace vorn::ui {
class Ui;
}
namespace vorn::controls {
class LeftChecks;
}

namespace vorn::parentalfees {

// Fills the box with the groups, the chosen one current (none: the box empty).
void fillGroups(QComboBox* box, const std::vector<GroupChoice>& groups,
                std::optional<std::int64_t> chosen);
// The key of the group at the box's index.
std::optional<std::int64_t> groupAt(const std::vector<GroupChoice>& groups, int index);

// A field that takes a number not below 0 (any sign when `signedToo`) with at most
// `decimals` decimals (0: whole); a number with decimals may group its thousands by blanks.
void numberField(QLineEdit* field, int decimals, bool signedToo = false);

// The amount in such a field of two decimals, read as every amount box of the program reads
// it: whole, or nothing when it is no amount (a minus or a comma with no digit, which the
// field lets through while it is typed). An empty field is 0.00.
std::optional<Money> amountIn(const QLineEdit& field);
// The same, a refusal told with the words of the amount boxes.
std::optional<Money> typedAmount(const QLineEdit& field, ui::Ui& ui);
// The amount box checked as it is left, through `checks`: an amount goes to `take`; a text that
// is no amount is told and stays in the box, which takes the focus back.
void checkAmountWhenLeft(controls::LeftChecks& checks, QLineEdit& field, ui::Ui& ui,
                         std::function<void(const Money&)> take);
// `amount` into the box, except over a text just refused in the box that has the focus back,
// which stays to be put right.
void showAmount(QLineEdit& field, const Money& amount);

// The cells of the given columns take such numbers, of their figure's decimals, and a paste of
// one that the list reads; the others are not edited here.
class NumberCells : public QStyledItemDelegate {
public:
    NumberCells(std::map<int, CellFigure> figuresByColumn, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    std::map<int, CellFigure> figures_;
};

}  // namespace vorn::parentalfees
