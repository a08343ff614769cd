#pragma once

// The window of form_bank_edit: the bank's fields, the pick from the full classifier, save
// and cancel. Every action goes to the form.

#include "reference/form_bank_edit.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace vorn::shell {
class Session;
}

namespace vorn::controls {
class base_text;
}
namespace vorn::grids {
class RecordLookupWindow;
}

namespace vorn::reference {

class BankEditDialog : public QDialog {
    Q_OBJECT
public:
    // `at`: the point near which the window opens, in the main window's terms; without one it
    // is centred. The classifier's list opens through `execDialog`.
    BankEditDialog(
        form_bank_edit& form, shell::Session& session, std::optional<QPoint> at,
        QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    ~BankEditDialog() override;

    controls::base_text* txtKod;
    controls::base_text* txtIm;
    controls::base_text* txtBik;
    controls::base_text* txtKorsch;
    controls::base_text* txtBregion;
    controls::base_text* txtOkpo;
    controls::base_text* txtAdress;
    controls::base_text* txtBankName;
    QPushButton* cmdSelect;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeEntries();
    void showForm();
    void save();

    form_bank_edit& form_;
    std::optional<QPoint> at_;
    std::unique_ptr<grids::RecordLookupWindow> classifier_;
};

// The editor as the record windows open it (key, variant, left, top): the key it saved, or
// nothing.
std::optional<std::int64_t> openBankEdit(shell::Session& session, std::int64_t key,
                                         std::optional<QPoint> at, QWidget* parent,
                                         const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
