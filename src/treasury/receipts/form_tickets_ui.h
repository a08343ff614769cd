#pragma once

// The windows of form_tickets: the register of the receipts of a period with its commands,
// and the receipt's editor with its lines.

#include "treasury/receipts/form_tickets.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The counterparty chosen as the payer; nothing when none was.
using PayerChooser = std::function<std::optional<std::int64_t>(QWidget* over)>;

class ReceiptDialog : public QDialog {
    Q_OBJECT
public:
    ReceiptDialog(form_tickets& form, Receipt receipt, PayerChooser choose,
                  QWidget* parent = nullptr);

    // "Записать": the receipt as typed, saved; the dialog closes once it is.
    void save();
    void addLine();
    void removeLine();
    std::int64_t savedKey() const { return saved_; }

    QLineEdit* txtNumber = nullptr;
    QDateEdit* txtDate = nullptr;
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
    Receipt receipt_;
    PayerChooser choose_;
    std::int64_t saved_ = 0;
};

class ReceiptsWindow : public QDialog {
    Q_OBJECT
public:
    // `edit` opens the editor over the receipt and gives the key it saved (0: none).
    ReceiptsWindow(form_tickets& form, ui::Ui& ui, std::function<std::int64_t(Receipt)> edit,
                   QWidget* parent = nullptr);

    void refresh(std::int64_t current = 0);
    void add();
    void edit();
    void remove();
    void print();
    std::int64_t currentKey() const;

    QDateEdit* txtFrom = nullptr;
    QDateEdit* txtTo = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    form_tickets& form_;
    ui::Ui& ui_;
    std::function<std::int64_t(Receipt)> edit_;
    std::vector<ReceiptRow> rows_;
};

// form_tickets, opened modally over `parent` through `execDialog`, its editor over it.
void openTickets(shell::Session& session, QWidget* parent,
                 const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
