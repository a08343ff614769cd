#pragma once

#include "shell/forms/dialog_ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vorn::shell {

class form_select_login;

class LoginDialog : public CentredDialog {
    Q_OBJECT
public:
    LoginDialog(form_select_login& form, QWidget* parent = nullptr);
    void reject() override;
    // OK and the wait's words as the form's wait stands now; a timer calls it while a wait
    // runs.
    void refreshWait();

private:
    void confirm();

    form_select_login& form_;
    QComboBox* cboKod_;
    QLineEdit* txtPass_;
    QPushButton* cmdOk_;
    QLabel* lblWait_;
    QTimer* waitTimer_;
};

}  // namespace vorn::shell
