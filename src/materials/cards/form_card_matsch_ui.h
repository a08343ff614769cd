#pragma once

// The card of an account or item's window: the variant list, the account, item, place,
// person, group, budget kind and period, and "  Вывести" over the plain half
// (form_card_matsch.h), which computes and prints.

#include "materials/cards/form_card_matsch.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::controls {
class MarkingDialogs;
class RecordLookup;
class cls_text_koran;
class cls_text_mol;
class cls_text_sch;
class cls_text_xr;
class cls_txt_spr_sprmat;
}  // namespace vorn::controls

namespace vorn::materials {

class CardMatSchWindow : public QWidget {
    Q_OBJECT
public:
    CardMatSchWindow(shell::Session& session, controls::MarkingDialogs* marking,
                     QWidget* parent = nullptr);
    ~CardMatSchWindow() override;

    form_card_matsch& form() { return form_; }

    QLabel* lblHeading;
    QComboBox* cboVarView;
    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_txt_spr_sprmat* Cls_txt_spr_sprmat1;
    controls::cls_text_xr* Cls_text_xr1;
    controls::cls_text_mol* Cls_text_mol1;
    controls::cls_text_koran* Cls_text_koran1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_daterange* Cls_daterange1;
    QPushButton* cmdGo;
    QPushButton* cmdExit;

    // What the controls hold.
    CardRequest request();
    // "  Вывести".
    form_card_matsch::Result go();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void narrowItems();

    shell::Session& session_;
    form_card_matsch form_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::unique_ptr<controls::RecordLookup> records_;
    bool closed_ = false;
};

// form_card_matsch beside other windows; opened again it comes to the front.
void registerCardForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                       controls::MarkingDialogs* marking);

}  // namespace vorn::materials
