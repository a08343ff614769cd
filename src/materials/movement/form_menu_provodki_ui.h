#pragma once

// The window of the posting of a menu requisition, modal over the registry.

#include "materials/movement/form_menu_provodki.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::controls {
class cls_text_xr;
class cls_text_mol;
class cls_txt_spr_enum;
class cls_vidb;
struct FilterContext;
}  // namespace vorn::controls

namespace vorn::panels {
class paneldate;
}

namespace vorn::materials {

class MenuProvodkiDialog : public QDialog {
    Q_OBJECT
public:
    MenuProvodkiDialog(form_menu_provodki& form, shell::Session& session,
                       QWidget* parent = nullptr);
    ~MenuProvodkiDialog() override;

    QLineEdit* txtNumber;
    panels::paneldate* txtDate;
    QLineEdit* txtNote;
    QLineEdit* txtOpis;
    QLineEdit* txtKolDet;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_text_xr* Cls_text_xr1;
    controls::cls_text_mol* Cls_text_mol1;
    QLabel* lblMeans;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum1;
    QTableWidget* grdLines;
    QPushButton* cmdPost;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override {}  // no close box: the window closes through its buttons

private:
    void readBoxes();
    void showLines();
    void applyFocus();

    form_menu_provodki& form_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    std::unique_ptr<controls::FilterContext> filterContext_;
};

// The posting opened modally on a requisition: where the registry stands afterwards.
std::int64_t openMenuProvodki(shell::Session& session, std::int64_t id, QWidget* parent,
                              const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
