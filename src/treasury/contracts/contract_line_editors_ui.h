#pragma once

// The windows of the contract's two line editors. Modal, of a fixed size, opened near the
// point the contract window gives; Esc cancels, Ctrl+S is OK.

#include "treasury/contracts/contract_line_editors.h"
#include "treasury/contracts/form_dogovor_edit_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"
#include "ui/grids/tree_lookup_window_ui.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vorn::controls {
class base_sum;
class base_text;
class cls_text_doh;
class cls_text_ekr;
class cls_text_fkr;
class cls_text_kcsr;
class cls_text_koran;
class cls_text_kvr;
class cls_text_podr;
class cls_txt_spr_sprmat;
class cls_txt_tree_okp;
class cls_vidb;
}  // namespace vorn::controls

namespace vorn::treasury {

class DogovorCenaDialog : public QDialog {
    Q_OBJECT
public:
    DogovorCenaDialog(form_dogovor_cena& form, shell::Session& session, QWidget* parent,
                      ExecDialog execDialog);

    controls::cls_vidb* Cls_vidb1;
    controls::base_sum* txtYear;
    controls::base_sum* txtCena;
    QComboBox* cboTypeKbk;
    QStackedWidget* codePanels;
    controls::cls_text_fkr* Cls_text_fkr1;
    controls::cls_text_kvr* Cls_text_kvr1;
    controls::cls_text_podr* Cls_text_podr1;
    controls::cls_text_ekr* Cls_text_ekr1;
    controls::cls_text_kcsr* Cls_text_kcsr1;
    controls::cls_text_doh* Cls_text_doh1;
    controls::base_text* txtAddKlass;
    QLineEdit* txtNote;
    controls::base_sum* txtKolm;
    controls::base_text* txtEdizm;
    controls::cls_txt_tree_okp* Cls_txt_tree_okp1;
    std::array<controls::base_sum*, 17> txtSums{};  // the months, then the plan years
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void showType();
    bool takeValues();
    void ok();

    form_dogovor_cena& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    grids::TreeLookupWindow trees_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
};

class DogovorMatDialog : public QDialog {
    Q_OBJECT
public:
    DogovorMatDialog(form_dogovor_mat& form, shell::Session& session, QWidget* parent,
                     ExecDialog execDialog);

    controls::cls_txt_spr_sprmat* Cls_txt_spr_sprmat1 = nullptr;  // goods
    controls::cls_text_koran* Cls_text_koran1 = nullptr;          // services
    controls::base_text* txtEdizm;
    controls::base_sum* txtKolm;
    controls::base_sum* txtSumm;
    controls::base_sum* txtPrice;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void itemChanged();
    // Leaving the sum or the price box: the other worked out, or the typed number refused.
    void numberLeft(controls::base_sum* box);
    void showNumbers();
    bool takeNumbers();
    void ok();

    form_dogovor_mat& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
};

// The units of measure, opened from a unit box on the unit of its name: the chosen unit's
// name, nothing when none was chosen.
std::optional<QString> chooseUnit(controls::CodeLookup& lookup, db::Database& db,
                                  const QString& shown);

// The line editors that the contract window opens, each at the point it is given (counted from
// the main window's corner).
ContractLineEditors contractLineEditors(shell::Session& session, QWidget* parent,
                                        const ExecDialog& execDialog);

}  // namespace vorn::treasury
