#pragma once

// The window of a cash-withdrawal request over form_rf_add_platp: the header with the
// cheque, the four persons with their side panels and the list of remembered persons, the
// grid of the lines and "Шаблон", "Сохранить", "Отменить".
//
// The line editor form_rf_add_zayvka_table is opened by name with the working list's name
// first, then its own arguments (none for a new line; -1 and the line's ID to edit; -1, the
// line's ID and true to copy), and answers in G_Return the ID of the line it saved, -1 when
// cancelled; the registry's G_iIDActivTable is not touched. Its buttons stay disabled while
// no such form is built.

#include "treasury/cashrequests/form_rf_add_platp.h"
#include "treasury/cashrequests/withdrawal_templates.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"
#include "ui/panels/panel_utility_ui.h"

#include <QDialog>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::shell {
class FormRegistry;
}
namespace vorn::controls {
class cls_txt_spr_dogovor;
class m_bank_rec_select;
}  // namespace vorn::controls
namespace vorn::panels {
class m_date_panel;
class paneldate;
}  // namespace vorn::panels

namespace vorn::treasury {

class WithdrawalDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    // Opens the line editor with its arguments: the saved line's ID, nothing when cancelled.
    // Empty while the line editor is not built.
    using OpenLine = std::function<std::optional<std::int64_t>(const QVariantList&)>;

    WithdrawalDialog(form_rf_add_platp& form, shell::Session& session, QWidget* parent,
                     ExecDialog execDialog, OpenLine openLine = {});
    ~WithdrawalDialog() override;

    // The saved request's key after "Сохранить"; nothing after a cancel.
    std::optional<std::int64_t> saved() const { return saved_; }

    QLineEdit* m_Num;
    panels::m_date_panel* m_Date;
    QComboBox* m_VidPL;
    QComboBox* m_lsch;
    QLineEdit* m_KOD_PPP;
    controls::m_bank_rec_select* m_Name_RCP;
    controls::m_bank_rec_select* m_Name_RCP_Pay;
    QCheckBox* m_Null;
    QWidget* m_CheckPanel;
    QLineEdit* m_Summa;
    QLineEdit* m_Ser;
    QLineEdit* m_Nom;
    panels::paneldate* m_CheckDate;
    QLineEdit* m_Poluch;
    QPushButton* m_ClearPoluch;
    QWidget* m_PoluchPanel;
    QLineEdit* m_PoluchDolg;
    QLineEdit* m_NameDoc;
    QLineEdit* m_DocNum;
    QLineEdit* m_DocOrg;
    panels::paneldate* m_DocDate;
    QLineEdit* m_Ruk;
    QWidget* m_RukPanel;
    QLineEdit* m_RukDolg;
    QLineEdit* m_GlavBuh;
    QWidget* m_GlavBuhPanel;
    QLineEdit* m_GlavBuhDolg;
    QLineEdit* m_Ispol;
    QWidget* m_IspolPanel;
    QLineEdit* m_IspolDolg;
    panels::paneldate* m_IspDa;
    QLineEdit* m_Comm;
    QWidget* m_Docum_Dop_Pole;
    QLineEdit* m_NAME_BUD;
    panels::m_date_panel* m_DATE_LIM;
    QLineEdit* m_NUM_BO;
    panels::m_date_panel* m_DATE_CHECH_LIM;
    QLabel* m_Date_DocLabel;
    panels::m_date_panel* m_Date_Doc;
    QWidget* m_List;
    QLabel* m_ListTitle;
    QTableWidget* m_ListGrid;
    QPushButton* m_ListClose;
    QPushButton* m_ListDelete;
    QTableWidget* m_Grild;
    QPushButton* m_ButAddLine;
    QPushButton* m_ButEditLine;
    QPushButton* m_ButDelLine;
    QPushButton* m_ButCopyLine;
    QPushButton* m_ButTemplate;
    QPushButton* m_ButAdd;
    QPushButton* m_ButCancel;

    // "Шаблон": the templates with their picker; the button stays disabled without them.
    void setTemplates(WithdrawalTemplates* templates, WithdrawalTemplates::Picker picker);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHeader();
    void takeHeader();
    void showPanels();
    void showPeople();
    void showGrid();
    void save();
    void lineEditor(const QVariantList& args);
    void deleteLine();
    void typed(QLineEdit* box, int mode);
    void picked(int row);
    void budgetObligation();
    void focusOn(form_rf_add_platp::Focus focus);

    form_rf_add_platp& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    OpenLine openLine_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    panels::PanelUtility utility_;
    controls::cls_txt_spr_dogovor* bo_ = nullptr;
    // The mode of m_viewlist that the focus entering a control gives (none: everything
    // hides); controls missing here leave the panels as they are.
    std::map<QObject*, std::optional<int>> focusModes_;
    std::map<QObject*, int> leavePersons_;
    std::optional<std::int64_t> saved_;
    bool showing_ = false;
    WithdrawalTemplates* templates_ = nullptr;
    WithdrawalTemplates::Picker picker_;
};

// The editor with its caller's arguments (request id, posting counter, template id): the
// saved request's key, nothing after a cancel or when it did not open.
std::optional<std::int64_t> openWithdrawalRequest(shell::Session& session, const QVariantList& args,
                                                  QWidget* parent,
                                                  const WithdrawalDialog::ExecDialog& execDialog,
                                                  const WithdrawalDialog::OpenLine& openLine);

// The line editor as the request editor opens it: by its name among the program's forms,
// answering what it left in G_Return; empty while no such form is built.
WithdrawalDialog::OpenLine lineEditorByName(shell::FormRegistry& forms, shell::Session& session);

}  // namespace vorn::treasury
