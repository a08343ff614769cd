#pragma once

#include "shell/forms/dialog_ui.h"

class QComboBox;
class QLineEdit;

namespace vorn::shell {

class form_select_login;

class LoginDialog : public CentredDialog {
    Q_OBJECT
public:
    LoginDialog(form_select_login& form, QWidget* parent = nullptr);
    void reject() override;

private:
    form_select_login& form_;
    QComboBox* cboKod_;
    QLineEdit* txtPass_;
};

}  // namespace vorn::shell
