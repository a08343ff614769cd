#pragma once

// The window of form_print_24_zr_documosn: the kind, number, date and subject of one basis
// document, its payment-basis option and the two buttons "Записать" and "Отмена".

#include "treasury/requests/form_print_24_zr_documosn.h"

#include <QDialog>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn::panels {
class ad_main_functions;
class m_date_panel;
}  // namespace vorn::panels

namespace vorn::shell {
class Session;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class BasisDocumentDialog : public QDialog {
    Q_OBJECT
public:
    // `form` has been opened; the boxes start from what it holds.
    BasisDocumentDialog(form_print_24_zr_documosn& form, panels::ad_main_functions& functions,
                        ui::Ui& ui, QWidget* parent = nullptr);

    QLineEdit* kindBox() const { return vid_; }
    QLineEdit* numberBox() const { return nom_; }
    panels::m_date_panel* datePanel() const { return date_; }
    QLineEdit* subjectBox() const { return osn_; }
    QRadioButton* option(form_print_24_zr_documosn::Basis basis) const {
        return options_[std::size_t(basis) - 1];
    }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    void cmdSave();

private:
    form_print_24_zr_documosn& form_;
    QLineEdit* vid_;
    QLineEdit* nom_;
    panels::m_date_panel* date_;
    QLineEdit* osn_;
    std::array<QRadioButton*, 3> options_{};
    QPushButton* save_;
    QPushButton* cancel_;
};

// The form opened by its callers' arguments: the request's key, the row's key (optional) and
// the copy flag (optional). The key of the saved row, or nothing when the window was refused
// (a request not saved yet) or closed by "Отмена".
std::optional<std::int64_t> openBasisDocument(shell::Session& session, const QVariantList& args,
                                              QWidget* parent,
                                              const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
