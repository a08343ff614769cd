#pragma once

// The window of a refund request: five pages of boxes over form_zv_docum, with "Записать",
// "Печать" and "Отмена". The print runs over a hidden window and shows it again when the
// choice of the form is cancelled.

#include "treasury/refunds/form_zv_docum.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/panels/panel_utility_ui.h"

#include <QDialog>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorn::controls {
class base_sum;
class m_bank_rec_select;
class m_kod_bk;
}  // namespace vorn::controls
namespace vorn::grids {
class m_srch_select;
}
namespace vorn::panels {
class m_date_panel;
}

namespace vorn::treasury {

using ExecDialog = std::function<int(QDialog&)>;

// The choice of a print form in a list under the window; nothing on cancel.
std::optional<QString> chooseFromList(const QList<QStringList>& rows, const QString& current,
                                      QWidget* parent);

class RefundDialog : public QDialog {
    Q_OBJECT
public:
    // What the window ends with when "Печать" has saved the request: the print runs while it
    // is closed, and it opens again when the choice of the form is cancelled.
    static constexpr int kPrint = 2;

    RefundDialog(form_zv_docum& form, shell::Session& session, QWidget* parent,
                 ExecDialog execDialog);
    ~RefundDialog() override;

    QTabWidget* pages;
    // Page 1.
    QLineEdit* txtNOM_ZV;
    panels::m_date_panel* m_DATE_ZV;
    panels::m_date_panel* m_DATE_POD;
    controls::m_bank_rec_select* m_UBP;
    grids::m_srch_select* m_LS_UBP;
    QLineEdit* txtINN_UBP;
    QLineEdit* txtKPP_UBP;
    controls::m_bank_rec_select* m_GRS;
    QLineEdit* txtGLAVA_GRS;
    controls::m_bank_rec_select* m_FO;
    controls::m_bank_rec_select* m_TOFK;
    // Page 2.
    controls::m_kod_bk* m_KBK;
    QComboBox* cmbVID_S;
    QLineEdit* txtOKATO;
    controls::base_sum* txtSUM_V;
    controls::base_sum* txtSUM_R;
    QLineEdit* txtKOD_V;
    QComboBox* cmbSEQ;
    QComboBox* cmbVID_PL;
    QLineEdit* txtNAZN_PL;
    QLineEdit* txtADD_KLASS;
    // Page 3.
    QCheckBox* chkDO_Enable;
    QLineEdit* txtVID_DO;
    QLineEdit* txtNOM_DO;
    panels::m_date_panel* m_DATE_DO;
    // Page 4.
    QCheckBox* chkNOM_Enable;
    QLineEdit* txtNOM_DOC;
    panels::m_date_panel* m_DATE_DOC;
    controls::base_sum* txtSUM_M;
    QLineEdit* txtINN;
    QLineEdit* txtKPP;
    // Page 5.
    controls::m_bank_rec_select* m_POL;
    QLineEdit* txtINN_POL;
    QLineEdit* txtKPP_POL;
    grids::m_srch_select* m_LS_POL;
    grids::m_srch_select* m_BS_POL;
    QLineEdit* txtNAME_BIC;
    QLineEdit* txtBIC_BANK;
    QLineEdit* txtBS_KS_BANK;
    QLineEdit* txtKBK_RCP;
    QLineEdit* txtOKATO_POL;

    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

    // The boxes read into the form, as "Записать" reads them; false when an amount box
    // holds what is no amount (its message has been shown).
    bool takeBoxes();
    // The request as last saved; -1 before its first save.
    std::int64_t savedKey() const { return form_.key(); }
    void reject() override;

private:
    void showBoxes();
    void showParticipant();
    void showRecipient();
    void save();
    void print();

    form_zv_docum& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    panels::PanelUtility utility_;
};

// The window run until it is left other than by "Печать", or a print is done; `print`
// prints the saved request of the key, false when the choice of the form was cancelled.
int runRefundDialog(RefundDialog& dialog, const ExecDialog& execDialog,
                    const std::function<bool(std::int64_t)>& print);

// form_zv_docum with its arguments (key, copy flag, print flag): what G_Return takes.
int openRefundRequest(shell::Session& session, const QVariantList& args, QWidget* parent,
                      const ExecDialog& execDialog);

}  // namespace vorn::treasury
