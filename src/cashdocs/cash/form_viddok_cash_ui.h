#pragma once

// The windows of the cash receipt and disbursement orders: the boxes under the names the print
// reads, with Сохранить, Отменить, the print menu and, for the disbursement order, the identity
// document's templates. Every action goes to the form.

#include "cashdocs/cash/cash_print.h"
#include "cashdocs/cash/form_viddok_cash.h"
#include "cashdocs/document_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace vorn::cashdocs {

class CashOrderDialog : public QDialog {
    Q_OBJECT
public:
    // `editForms`: the program's edit forms, which the requisites list adds and changes rows
    // through (none: that list only chooses).
    CashOrderDialog(
        form_viddok_cash& form, shell::Session& session, QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); },
        const grids::RecordEditForms* editForms = nullptr);
    ~CashOrderDialog() override;

    // The lists the window opens, replaceable in tests: the account list over its rows and
    // the row to stand on (the chosen code, nothing after Esc); the template list (the chosen
    // key); the name dialog of a template (the confirmed text); the print menu (the code).
    std::function<std::optional<QString>(const std::vector<form_viddok_cash::Account>&, int)>
        chooseAccount;
    std::function<std::optional<std::int64_t>()> chooseTemplate;
    std::function<std::optional<QString>(const QString& shown)> askTemplateName;
    std::function<std::optional<QString>(const std::vector<PrintEntry>&)> choosePrint;
    // The layout of code "1" previewed over its rows, to be printed or written to PDF.
    std::function<void(const LayoutPrint&)> showLayout;

    void showForm();
    void takeEntries();
    // The amount or date still typed in its box read as when it is left; false when it is
    // refused (its box has said why).
    bool takeTyped();
    void save();
    void print();
    void openAccounts(bool debit);
    void openTemplates();
    void saveTemplate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void applyFocus();
    controls::base_text* accountBox(bool debit) const { return debit ? txtDebet_ : txtKredit_; }

    form_viddok_cash& form_;
    shell::Session& session_;
    DocumentWindowServices services_;
    controls::base_text* txtNdp_;
    controls::cls_date* txtDdp_;
    controls::base_text* txtKodStrPodr_;
    controls::base_text* txtDebet_;
    controls::base_text* txtKodAn_;
    controls::base_text* txtKredit_;
    controls::base_sum* txtSumpl_;
    controls::base_text* txtSumProp_;
    controls::base_text* txtKodNaz_;
    controls::base_text* txtGive_;
    controls::base_text* txtOsnov_;
    controls::base_text* txtPril_;
    controls::base_text* txtOwn_;  // txtVTomChisle or txtPo
    controls::base_text* txtNaimOrg_ = nullptr;
    controls::cls_txt_spr_bankrek* org_ = nullptr;
    controls::base_text* txtStrPodr_;
    controls::base_text* txtOkpo_;
    controls::base_text* txtINN_;
    controls::base_text* txtRukOrg_ = nullptr;
    controls::base_text* txtGlBuh_;
    controls::base_text* txtGiveKass_;
    QCheckBox* chkWithNul_;
    QCheckBox* chkVedKBK_ = nullptr;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QPushButton* cmdDescSh1_ = nullptr;
    bool closing_ = false;
    bool busy_ = false;  // a list or dialog of the window is open: its keys are off
};

// The two windows, each over its own order.
class ReceiptOrderDialog : public CashOrderDialog {
    Q_OBJECT
public:
    using CashOrderDialog::CashOrderDialog;
};
class DisbursementOrderDialog : public CashOrderDialog {
    Q_OBJECT
public:
    using CashOrderDialog::CashOrderDialog;
};

// The window of the order of `kind` run modally on a document's counter with the caller's
// values.
void openCashOrder(
    shell::Session& session, CashKind kind, std::optional<std::int64_t> counter,
    const documents::PlatPor& values, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); },
    const grids::RecordEditForms* editForms = nullptr);

}  // namespace vorn::cashdocs
