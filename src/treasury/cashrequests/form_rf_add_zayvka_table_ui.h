#pragma once

// The window of form_rf_add_zayvka_table: the recipient with its list of subdivisions, the
// budget classification group with the budget kind and the two accounts, the amount, the
// source of funds, the purpose, the note and the cash-plan symbol, "Сохранить" and
// "Отменить".

#include "treasury/cashrequests/form_rf_add_zayvka_table.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::shell {
class FormRegistry;
}
namespace vorn::controls {
class KbkPartBox;
class cls_text_sch;
}  // namespace vorn::controls

namespace vorn::panels {
class m_slovar_panel;
}

namespace vorn::treasury {

class WithdrawalLineDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    // The subdivisions dictionary on a code, modal.
    using OpenSubdivisions = std::function<void(const QString& kod)>;

    WithdrawalLineDialog(form_rf_add_zayvka_table& form, shell::Session& session,
                         ExecDialog execDialog, OpenSubdivisions subdivisions,
                         QWidget* parent = nullptr);

    QLineEdit* m_Num;
    QGroupBox* m_Kod;
    std::array<controls::KbkPartBox*, form_rf_add_zayvka_table::kParts> parts{};
    QLineEdit* m_AddKlass;
    QComboBox* m_KodFin;
    controls::cls_text_sch* Cls_text_schD;
    controls::cls_text_sch* Cls_text_schK;
    QLineEdit* m_Summa;
    QComboBox* m_KOD_IST_KBK;
    QLineEdit* m_PURPOSE;
    QLineEdit* m_NOTE;
    panels::m_slovar_panel* m_NOTE_COD;
    QWidget* m_List;
    QTableWidget* m_Grild;
    QPushButton* m_ListClose;
    QPushButton* m_ListEdit;
    QPushButton* m_ButtonAdd;
    QPushButton* Command3;

    // A part's picker: the marked rows, or all of them.
    void openList(form_rf_add_zayvka_table::Part part, bool allRows);
    void save();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showParts();
    void showAccounts();
    void showRecipients();
    void showRecipientRow();
    void paintRecipient();
    void paintKind();
    void paintAmount();
    void paintPurpose();
    void takeAccounts();
    void focusOn(form_rf_add_zayvka_table::Focus focus);

    form_rf_add_zayvka_table& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    OpenSubdivisions subdivisions_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    bool filling_ = false;
};

// Registers form_rf_add_zayvka_table: the working list's name, then (request id, line id,
// copy flag); G_Return: the ID of the line saved, -1 otherwise.
void registerWithdrawalLineEditor(shell::FormRegistry& forms, shell::Session& session,
                                  QWidget& parent, const WithdrawalLineDialog::ExecDialog& execDialog);

}  // namespace vorn::treasury
