#pragma once

// The window of form_enter_string: the text box txtNewString and the OK button Command1.

#include "ui/grids/form_enter_string.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace vorn::grids {

class EnterStringDialog : public QDialog {
    Q_OBJECT
public:
    EnterStringDialog(form_enter_string& form, QWidget* parent = nullptr);

    // The dialog, modal, with the caption, left, top and the caller's values: what the
    // caller gets back.
    static EnterStringResult ask(const XValue& caption, const XValue& left, const XValue& top,
                                 const EnterStringResult& start, QWidget* parent = nullptr);

    QLineEdit* txtNewString;
    QToolButton* Command1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    form_enter_string& form_;
};

}  // namespace vorn::grids
