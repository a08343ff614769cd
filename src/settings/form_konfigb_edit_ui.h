#pragma once

// The window of form_konfigb_edit: the twenty requisites, the default source codes, the own
// bank requisites and the accounts list with its buttons; Save and Cancel. Every action goes
// to the form.

#include "settings/form_konfigb_edit.h"

#include <QDialog>

#include <map>

class QLabel;
class QTreeWidget;

namespace vorn::controls {
class base_text;
}

namespace vorn::settings {

class KonfigbEditDialog : public QDialog {
    Q_OBJECT
public:
    KonfigbEditDialog(form_konfigb_edit& form, shell::Session& session, QWidget* parent = nullptr);

    // The code saved; nothing after Cancel.
    const std::optional<int>& saved() const { return saved_; }
    controls::base_text* box(const QString& name) const;
    QTreeWidget* lstRsch() const { return lstRsch_; }

private:
    void takeEntries();
    void showAccounts();
    void save();

    form_konfigb_edit& form_;
    std::map<QString, controls::base_text*> boxes_;
    controls::base_text* txtIstD_;
    controls::base_text* txtIstK_;
    QLabel* lblBankrek_;
    QTreeWidget* lstRsch_;
    std::optional<int> saved_;
};

}  // namespace vorn::settings
