#pragma once

// The windows of the start-up dialogs. Each lays out its controls, named as the forms name
// them, and hands every action to its plain class.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::shell {

class form_select_db;
class form_changedate;
class form_select_login;

// A dialog centred on the main window each time it is shown.
class CentredDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override;
};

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
    form_select_db& form_;
    QComboBox* cboPath_;
    QLabel* lblLastOpened_;
    QLineEdit* txtPathToUpdate_;
};

class ChangeDateDialog : public CentredDialog {
    Q_OBJECT
public:
    ChangeDateDialog(form_changedate& form, QWidget* parent = nullptr);
    void reject() override;  // Esc is Cancel, where Cancel is allowed

protected:
    void done(int r) override;

private:
    form_changedate& form_;
    QDateEdit* txtCurrentDate_;
};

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
