#pragma once

// The window of one contract: the counterparty block, the four pages, the values of the
// accepted budget obligation and the buttons. Modal, of a fixed size; Esc cancels, Ctrl+S
// saves. Every action goes to form_dogovor_edit; the window only shows and takes its values.

#include "treasury/contracts/form_dogovor_edit.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_edit_forms.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vorn::controls {
class base_sum;
class cls_date;
class cls_text_an;
class cls_txt_spr_bankrek;
class cls_txt_spr_enum;
}  // namespace vorn::controls
namespace vorn::grids {
class CursorModel;
}
namespace vorn::panels {
class ad_main_functions;
class PanelWindows;
}  // namespace vorn::panels

namespace vorn::treasury {

using ExecDialog = std::function<int(QDialog&)>;

// The line editors the pages open on a working list: the line's key (0 for a new line) and
// the place to open at; they answer the key of the line they wrote, nothing when cancelled.
// Goods are variant 2, services 3.
struct ContractLineEditors {
    std::function<std::optional<std::int64_t>(WorkingLines&, std::int64_t key, QPoint at)>
        financing;
    std::function<std::optional<std::int64_t>(WorkingLines&, std::int64_t key, QPoint at,
                                              int variant)>
        goods;
};

class DogovorEditDialog : public QDialog {
    Q_OBJECT
public:
    DogovorEditDialog(form_dogovor_edit& form, shell::Session& session, QWidget* parent,
                      ExecDialog execDialog, const grids::RecordEditForms* editForms,
                      ContractLineEditors lineEditors);
    ~DogovorEditDialog() override;

    // The counterparty block.
    controls::cls_text_an* Cls_text_an1;
    controls::cls_txt_spr_bankrek* Cls_txt_spr_bankrek1;
    QTabWidget* pgfMain;
    // "Общие".
    QComboBox* cboObVid;
    controls::cls_date* Cls_date_Ob;
    QLineEdit* txtObNum;
    controls::base_sum* txtObSum;
    controls::base_sum* txtObAvans;
    QLineEdit* txtObSoder;
    QLineEdit* txtObNaznPlat;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_NaprD;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_GrOb;
    controls::cls_date* Cls_date_BeginOb;
    controls::cls_date* Cls_date_EndOb;
    QLineEdit* txtObName;
    QLineEdit* txtObRegNum;
    QLineEdit* txtKomment;
    // "График финансирования & Предмет контракта".
    controls::cls_txt_spr_bankrek* Cls_txt_spr_bankrek_Our;
    QLineEdit* txtNameRuk;
    QLineEdit* txtDolRuk;
    QTableView* grdCena;
    QPushButton* cmdCenaNew;
    QPushButton* cmdCenaEdit;
    QPushButton* cmdCenaDelete;
    controls::cls_date* Cls_date_Break;
    QLineEdit* txtNumReestrBreak;
    QLineEdit* txtOsnBreak;
    controls::base_sum* txtSumFactBreak;
    // "Дополнительные хар-ки".
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_TipSved;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_IstFin;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_NaimB;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_VidVneb;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_SposRazm;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_TipIzm;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_VidReestr;
    controls::cls_date* Cls_date_Auk;
    QLabel* lblDocOsnK1;
    QLabel* lblDocOsnK2;
    QLineEdit* txtDocOsnK;
    QLabel* lblDocOsnNum;
    QLineEdit* txtDocOsnNum;
    controls::cls_date* Cls_date_DocOsnDate;
    QLineEdit* txtNumTorg;
    QLineEdit* txtNumReestr;
    QCheckBox* chkIspolDoc;
    QLabel* lblPostIspDoc;
    QCheckBox* chkSMP;
    // "Материалы".
    QTableView* grdMat;
    QPushButton* cmdNewMat;
    QPushButton* cmdEditMat;
    QPushButton* cmdDeleteMat;
    QTableView* grdUsl;
    QPushButton* cmdNewUsl;
    QPushButton* cmdEditUsl;
    QPushButton* cmdDeleteUsl;
    // The accepted budget obligation.
    QCheckBox* chkSvedBOFlag;
    QLineEdit* txtSvedBONum;
    controls::cls_date* Cls_date_SvedBODate;
    QPushButton* cmdProvBOEdit;
    QLabel* lblProvBOEdit;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;

    // The key of a grid's current line; nothing on an empty list or without a current line.
    static std::optional<std::int64_t> currentKey(QTableView& grid);

private:
    struct Grid;
    void showValues();
    // False when an amount box holds text that is no amount (its message was shown).
    bool takeValues();
    void applyExecutiveDocument();
    // The obligation block as the flag and the posting state leave it.
    void showObligation();
    // "Выберите способ заключения контракта": the pair's number, nothing when none was chosen.
    std::optional<int> choosePair();
    void showName();
    void refreshGrid(Grid& grid, std::optional<std::int64_t> standOn);
    void wireLines(Grid& grid, QPushButton* add, QPushButton* edit, QPushButton* remove,
                   const form_dogovor_edit::LineEditor& editor);
    void save();
    void print();

    form_dogovor_edit& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    const grids::RecordEditForms* editForms_;
    ContractLineEditors lineEditors_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    std::unique_ptr<Grid> cena_;
    std::unique_ptr<Grid> mat_;
    std::unique_ptr<Grid> usl_;
    // While the window shows the form's values, the boxes' reactions stay quiet.
    bool loading_ = false;
};

// The editor as the contract list opens it: the list's arguments (key, variant, left, top ...);
// the key of the saved contract, or false when nothing was saved.
shell::XValue openDogovorEdit(shell::Session& session, const std::vector<shell::XValue>& args,
                              QWidget* parent, const ExecDialog& execDialog,
                              const grids::RecordEditForms* editForms,
                              const ContractLineEditors& lineEditors);

// The contract list of the main menu's bar, opened at the pointer: the organisation's
// contracts, their editor through `editForms`, no delete.
void openContractList(shell::Session& session, QWidget* parent, const ExecDialog& execDialog,
                      const grids::RecordEditForms* editForms);

}  // namespace vorn::treasury
