#pragma once

// The administration window: its buttons in the layout of the maintenance tools, each handed
// to form_admin. A button whose tool is not built yet is shown disabled, saying so.

#include "admin/form_admin.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorn::shell {
class FormRegistry;
}

namespace vorn::admin {

class AdminWindow : public QDialog {
    Q_OBJECT
public:
    // The tools of the later buttons are found in `forms` by name, when they are built.
    AdminWindow(std::unique_ptr<form_admin> form, shell::FormRegistry& forms,
                QWidget* parent = nullptr);
    ~AdminWindow() override;

    form_admin& form() { return *form_; }
    QPushButton* button(const QString& name) const;
    void sync();

    // The name in the form registry of the tool of a button that a later piece of work builds.
    static QString toolName(const QString& button);

protected:
    void done(int r) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, const QString& tip = {});
    void tool(QPushButton* b, const QString& name, bool hidesWindow);

    std::unique_ptr<form_admin> form_;
    shell::FormRegistry& forms_;
    QLineEdit* txtSavePath_ = nullptr;
    QLineEdit* txtReadPath_ = nullptr;
    QCheckBox* chkClearFolderDocs_ = nullptr;
    QCheckBox* chkOnlyCurrentOrg_ = nullptr;
};

}  // namespace vorn::admin
