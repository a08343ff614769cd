#pragma once

// The window of form_ap_document: page 1 with the header, the table switches with their
// totals and "ИТОГО:", and the cash request box with the posting button; pages 2 to 4 with
// the lines of each table, its date of entry into force and its totals.

#include "treasury/schedules/form_ap_document.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorn::controls {
class m_bank_rec_select;
}
namespace vorn::panels {
class ad_main_functions;
class m_date_panel;
class m_grid_panel;
class QtPanelWindows;
}  // namespace vorn::panels
namespace vorn::shell {
class FormRegistry;
}

namespace vorn::treasury {

class ApDocumentDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    // `form` has been opened. The line editor and the posting form are given.
    ApDocumentDialog(form_ap_document& form, shell::Session& session, QWidget* parent,
                     ExecDialog execDialog, form_ap_document::OpenForm lineEditor,
                     form_ap_document::OpenForm posting);
    ~ApDocumentDialog() override;

    QTabWidget* pages;
    QLineEdit* txtNOM_RR;
    panels::m_date_panel* DATE_FORM_RR;
    panels::m_date_panel* DATE_UTV;
    QComboBox* cmbVID_RR;
    controls::m_bank_rec_select* ID_UBP;
    QLineEdit* txtLS_UBP;
    QCheckBox* chkRASP_SCH;
    QComboBox* m_NOTE_COD;
    QLineEdit* txtNOTE_RR;
    QComboBox* cmbTYPE_KBK;
    std::array<QCheckBox*, 3> chkEnable{};
    // Page 1's totals: a row per table and "ИТОГО:", three years each.
    std::array<std::array<QLineEdit*, 3>, 4> sums{};
    QCheckBox* chkNOM_PP;
    QLineEdit* txtNOM_PP;
    QCheckBox* chkDATE_PP;
    panels::m_date_panel* DATE_PP;
    QPushButton* cmdPosting;
    QPushButton* cmdTemplate;
    // Pages 2 to 4.
    std::array<panels::m_date_panel*, 3> pageDates{};
    std::array<std::array<QLineEdit*, 3>, 3> pageSums{};
    std::array<panels::m_grid_panel*, 3> lines{};
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QCheckBox* m_PrintDel;

    void reject() override;

private:
    void showHeader();
    void showTotals();
    void showPosting();

    form_ap_document& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    std::unique_ptr<panels::QtPanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> functions_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    bool showing_ = false;
};

// The editor with its callers' arguments; G_Return holds its answer when it has closed. The
// line editor and the posting form are opened by name among the program's forms.
void openApDocument(shell::Session& session, shell::FormRegistry& forms, const QVariantList& args,
                    QWidget* parent, const ApDocumentDialog::ExecDialog& execDialog,
                    const form_ap_document::PrintSchedule& print = {});

}  // namespace vorn::treasury
