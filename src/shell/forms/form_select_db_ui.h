/*
 * Declares the modal dialog that shows the state of a form_select_db and passes the user's actions
 * on to it.
 */
#pragma once

#include "shell/forms/dialog_ui.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vorn::shell {

class form_select_db;

class SelectDbDialog : public CentredDialog {
    Q_OBJECT
public:
    SelectDbDialog(form_select_db& form, QWidget* parent = nullptr);
    void reject() override;  // Esc is Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList();
    void act(void (form_select_db::*step)());
    // Not owned; it must outlive the dialog.
    form_select_db& form_;
    QComboBox* cboPath_;
    QLabel* lblLastOpened_;
    QLineEdit* txtPathToUpdate_;
};

}  // namespace vorn::shell
