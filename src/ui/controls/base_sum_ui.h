#pragma once

// base_sum: the box of amounts and quantities. Its number is shown in the program's numeric
// mask ("999 999 999 999.99" unless the host sets another); what is typed is read when the box
// is left or Enter is pressed, and either taken exactly as meant or refused with a message
// that says why, the focus kept and the number unchanged; the whole text is selected when the
// box is entered. The null value, a typed zero,
// gives the number its scale: m_nulls for amounts (the default), m_nullk for quantities,
// m_null0 for whole numbers.

#include "platform/db/fixed.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"
#include "ui/controls/control_look.h"
#include "ui/controls/number_mask.h"

#include <QLineEdit>

namespace vorn::controls {

inline const QString kAmountMask = QStringLiteral("999 999 999 999.99");
inline const QString kQuantityMask = QStringLiteral("999 999 999.999");
inline const QString kWholeMask = QStringLiteral("9999");

class base_sum : public QLineEdit {
    Q_OBJECT
public:
    base_sum(shell::ParameterReader& parameters, ui::Ui& ui, QWidget* parent = nullptr);

    // The box's number, its focus value and its null value take the null value, and the mask
    // goes back to the amount mask: a host that wants another mask sets it afterwards.
    void set_null_value(ScaledNumber null);
    void set_null_value(Money null) { set_null_value(ScaledNumber{null.units(), 2}); }
    void set_null_value(Quantity null) { set_null_value(ScaledNumber{null.units(), 3}); }
    void set_null_value(int null) { set_null_value(ScaledNumber{null, 0}); }
    void set_inputmask(const QString& mask);
    const QString& input_mask() const { return mask_.pattern(); }

    ScaledNumber value() const { return value_; }
    void setValue(ScaledNumber number);
    Money money() const { return Money::fromUnits(value_.rescaled(2).units); }
    Quantity quantity() const { return Quantity::fromUnits(value_.rescaled(3).units); }

    const FocusColours& colours() const { return colours_; }
    // The number when the box got the focus; the null value while it does not have it.
    ScaledNumber gotfocus_value() const { return gotfocus_value_; }
    ScaledNumber save_null_value() const { return save_null_value_; }
    // Reads the typed text: true when it was taken (the number is then shown in the mask);
    // false after the message, with the text left for the user to mend.
    bool take();
    // What a save reads first when its button or key leaves the focus where it is: the
    // number box of `window` that has the focus, and any other box of it still holding a text
    // it has not read, take what was typed in them. False when one refused it (after its
    // message, the focus in that box); true when every one took it.
    static bool takeFocused(const QWidget& window);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redisplay();
    void comeBack();

    ui::Ui& ui_;
    FocusColours colours_;
    NumberMask mask_{kAmountMask};
    ScaledNumber value_;
    ScaledNumber gotfocus_value_;
    ScaledNumber save_null_value_;
    bool refusing_ = false;  // while its message is up, the box reads nothing again
};

}  // namespace vorn::controls
