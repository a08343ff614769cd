#pragma once

// The windows of form_tickets: the register of the receipts of a period (the grids' period
// register), and the receipt's editor with its lines.

#include "treasury/receipts/form_tickets.h"
#include "ui/grids/period_register_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::controls {
class cls_date;
}

namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
}

namespace vorn::treasury {

// The counterparty chosen as the payer; nothing when none was.
using PayerChooser = std::function<std::optional<std::int64_t>(QWidget* over)>;

class ReceiptDialog : public QDialog {
    Q_OBJECT
public:
    ReceiptDialog(form_tickets& form, shell::Session& session, Receipt receipt,
                  PayerChooser choose, QWidget* parent = nullptr);
    ~ReceiptDialog() override;

    // "Записать": the receipt as typed, saved; the dialog closes once it is.
    void save();
    void addLine();
    void removeLine();
    std::int64_t savedKey() const { return saved_; }

    QLineEdit* txtNumber = nullptr;
    controls::cls_date* txtDate = nullptr;
    QLabel* lblPayer = nullptr;
    QPushButton* cmdPayer = nullptr;
    QLineEdit* txtTip = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdAddLine = nullptr;
    QPushButton* cmdRemoveLine = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void showTotal();
    form_tickets& form_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    Receipt receipt_;
    PayerChooser choose_;
    std::int64_t saved_ = 0;
};

// The register of receipts: the period's grid over `form`, the editor opened by `edit` with the
// receipt and giving the key it saved (0: none); `calendar` opens beside each date of the period.
std::unique_ptr<grids::PeriodRegisterWindow> receiptsWindow(
    form_tickets& form, ui::Ui& ui, std::function<std::int64_t(Receipt)> edit,
    QWidget* parent = nullptr, controls::CalendarOpener calendar = {});

// form_tickets, opened modally over `parent` through `execDialog`, its editor over it.
void openTickets(shell::Session& session, QWidget* parent,
                 const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
