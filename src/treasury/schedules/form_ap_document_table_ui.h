#pragma once

// The window of form_ap_document_table: the budget code with its subdivision, the target
// code, the sums with their percentages (the plan years hidden for financing), the payment
// purpose, "Запоминать КБК", "Записать" and "Отмена".

#include "treasury/schedules/form_ap_document_table.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorn::controls {
class m_kod_bk;
}

namespace vorn::treasury {

class ApDocumentTableDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    ApDocumentTableDialog(form_ap_document_table& form, shell::Session& session, QWidget* parent,
                          ExecDialog execDialog);

    controls::m_kod_bk* m_kod_bk;
    QLineEdit* m_ADD_KLASS;
    QLineEdit* m_SUM_1Y;
    QLineEdit* m_R1;
    QLineEdit* m_SUM_2Y;
    QLineEdit* m_R2;
    QLineEdit* m_SUM_3Y;
    QLineEdit* m_NOTE;
    QCheckBox* chkRemember;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    void reject() override;

private:
    void showSums();
    // The amount a box of sums or percentages stands for, and its text as shown.
    std::optional<Money> valueOf(const QLineEdit* box) const;
    QString shown(const QLineEdit* box) const;
    // Reads what was typed in the box into the line; false (after the message) when it is no
    // amount, the box showing the line's amount again.
    bool take(QLineEdit* box);
    // A typed amount, or nothing (with a message) when the box holds no amount.
    std::optional<Money> amountOf(QLineEdit* box);

    form_ap_document_table& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
};

// The line editor with its callers' arguments; G_Return holds its answer when it has closed.
void openApDocumentTable(shell::Session& session, const QVariantList& args, QWidget* parent,
                         const ApDocumentTableDialog::ExecDialog& execDialog);

}  // namespace vorn::treasury
