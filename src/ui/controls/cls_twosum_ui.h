#pragma once

// cls_twosum: two totals side by side, only shown, with a sign that says whether they agree
// (the amount of an operation and the total of its material lines, debit and credit of the
// opening balances, a document and its items).

#include "platform/db/fixed.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QColor>
#include <QFrame>

class QLabel;

namespace vorn::controls {

class base_sum;

// The totals agree when the first is not zero and both are equal.
inline bool sumsAgree(Money first, Money second) {
    return first != Money() && first == second;
}

class cls_twosum : public QFrame {
    Q_OBJECT
public:
    static inline const QColor kAgreeing{200, 250, 220};
    static inline const QColor kDisagreeing{250, 200, 220};

    cls_twosum(shell::ParameterReader& parameters, ui::Ui& ui, QWidget* parent = nullptr);

    void set_sum1(Money sum);
    void set_sum2(Money sum);
    Money get_sum1() const;
    Money get_sum2() const;
    void set_enabled(bool enabled);
    // Shows whether the totals agree; the host calls it once both are set. Until the first
    // call neither sign is shown.
    void check_equals();

    base_sum* Base_sum1;
    base_sum* Base_sum2;
    QLabel* imgYes;
    QLabel* imgNo;
};

}  // namespace vorn::controls
