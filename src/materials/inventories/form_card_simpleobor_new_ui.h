#pragma once

// The inventories turnover statement's window: the filters with their defaults, the
// analytics strip, the view list, the grid over the statement cursor and the item card.
// Every computation goes to the plain half (form_card_simpleobor_new.h).

#include "materials/inventories/form_card_simpleobor_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/cls_grid_form_ui.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QPushButton;
class QToolButton;

namespace vorn::shell {
class Blokirovka;
class ErrorHandlerScope;
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::controls {
class RecordLookup;
class cls_text_koran;
class cls_text_mol;
class cls_text_sch;
class cls_text_xr;
class cls_txt_spr_sprmat;
}  // namespace vorn::controls

namespace vorn::materials::inventories {

class InventoriesWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    // `openCard` opens the item card of a code and tells whether it was saved; the settings
    // button is enabled only while `forms` holds the settings dialog.
    InventoriesWindow(shell::Session& session, controls::MarkingDialogs* marking,
                      shell::Blokirovka& menuLock, const shell::FormRegistry* forms,
                      std::function<bool(const QString&)> openCard, QWidget* parent = nullptr);
    ~InventoriesWindow() override;

    static constexpr const char* kSettingsForm = "form_card_simpleobor_new_set";

    form_card_simpleobor_new& form() { return form_; }

    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_txt_spr_sprmat* Cls_txt_spr_sprmat1;
    controls::cls_text_xr* Cls_text_xr1;
    controls::cls_text_mol* Cls_text_mol1;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    QFrame* koranStrip;
    std::array<controls::cls_text_koran*, 3> Cls_text_koran{};
    std::array<QCheckBox*, 3> chkNoKoran{};
    controls::cls_text_koran* Cls_text_koran_means;
    controls::cls_text_koran* Cls_text_koran_grmat1;
    QComboBox* cboVar;
    QCheckBox* chkAll;
    QCheckBox* chkNoPer;
    QCheckBox* chkKoran;
    QPushButton* lblSelect;
    QToolButton* optItog;
    QPushButton* cmdSettings;
    QPushButton* cmdExit;
    grids::cls_grid_form* grid;

    // "применить".
    bool select(bool lFromMenu = false);
    // The filters as the controls hold them.
    InventoryFilters filters() const;
    // The item card of the current row; a saved change computes again and stands on the row.
    void openItemCard();
    // After a change of organisation or working date.
    void orgrefresh();
    // The enabled state of the person and the internal-moves box after a filter changed.
    void showInterplay();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadGrid();
    void applyTotals();
    void narrowItems();

    shell::Session& session_;
    shell::Blokirovka& menuLock_;
    form_card_simpleobor_new form_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    std::unique_ptr<controls::RecordLookup> records_;
    std::function<bool(const QString&)> openCard_;
    int shownView_ = 0;
};

// form_card_simpleobor_new beside other windows, the menu locked while it is open; the item
// card opens modally through `execDialog`.
void registerInventoryForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog,
                            controls::MarkingDialogs* marking, shell::Blokirovka& menuLock);

}  // namespace vorn::materials::inventories
