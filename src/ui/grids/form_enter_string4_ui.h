#pragma once

// The window of form_enter_string4: the text box txtNewString and the OK button cmdOk. It has
// no working close box: OK, Enter or Esc close it.

#include "ui/grids/form_enter_string4.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace vorn::grids {

class EnterString4Dialog : public QDialog {
    Q_OBJECT
public:
    EnterString4Dialog(form_enter_string4& form, QWidget* parent = nullptr);

    // The window, modal, unless the form refuses to open: m_return_value.
    static std::optional<XValue> run(form_enter_string4& form, QWidget* parent = nullptr);

    QLineEdit* txtNewString;
    QToolButton* cmdOk;

protected:
    void showEvent(QShowEvent* event) override;

private:
    form_enter_string4& form_;
};

}  // namespace vorn::grids
