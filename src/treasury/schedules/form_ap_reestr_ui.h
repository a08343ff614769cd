#pragma once

// The window of form_ap_reestr: the header page with its requisites pickers, dates and texts
// and the template button, the schedules page, and "Записать", "Отмена", "Печать" with the
// cut switch below both.

#include "treasury/schedules/form_ap_reestr.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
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

using ExecDialog = std::function<int(QDialog&)>;

class ApReestrDialog : public QDialog {
    Q_OBJECT
public:
    // `form` has been opened.
    ApReestrDialog(form_ap_reestr& form, shell::Session& session, QWidget* parent,
                   ExecDialog execDialog, form_ap_reestr::OpenSchedule openSchedule);
    ~ApReestrDialog() override;

    QTabWidget* pages;
    QLineEdit* txtNOM_R_RR;
    panels::m_date_panel* DATE_R_RR;
    panels::m_date_panel* DATE_UTV_R_R;
    controls::m_bank_rec_select* ID_GRS;
    controls::m_bank_rec_select* ID_UBP;
    QLineEdit* txtLS_UBP;
    QLineEdit* txtNAME_BUD;
    controls::m_bank_rec_select* ID_FO;
    QLineEdit* txtDOL_RUK;
    QLineEdit* txtNAME_RUK;
    panels::m_date_panel* DATE_POD_RR;
    QLineEdit* txtDOL_ISP;
    QLineEdit* txtNAME_ISP;
    QLineEdit* txtTEL_ISP;
    panels::m_date_panel* DATE_POD_RR_ISP;
    QLineEdit* txtKOD_PPP;
    controls::m_bank_rec_select* ID_TOFK;
    QPushButton* cmdTemplate;
    panels::m_grid_panel* schedules;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QCheckBox* chkCut;

    // The template list and its name entry over this window.

    void reject() override;

private:
    void showHeader();
    void markEmpty();

    form_ap_reestr& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    std::unique_ptr<panels::QtPanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> functions_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    bool showing_ = false;
};

// The editor with its callers' arguments (register id, print flag, copy flag); G_Return
// holds its answer when it has closed. `openSchedule` opens the schedule editor, `print` the
// register's print.
void openApReestr(shell::Session& session, const QVariantList& args, QWidget* parent,
                  const ExecDialog& execDialog, const form_ap_reestr::OpenSchedule& openSchedule,
                  const form_ap_reestr::PrintRegister& print = {});

// The schedule editor as the register editor opens it: by its name among the program's forms,
// answering what it left in G_Return; nothing while no such form is built.
form_ap_reestr::OpenSchedule scheduleEditorByName(shell::FormRegistry& forms,
                                                  shell::Session& session);

}  // namespace vorn::treasury
