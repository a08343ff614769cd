#pragma once

// The inventories turnover statement's window: the filters with their defaults, the
// analytics strip, the view list, the grid over the statement cursor and the item card.
// Every computation goes to the plain half (form_card_simpleobor_new.h).

#include "materials/inventories/form_card_simpleobor_new.h"
#include "materials/inventories/inventory_forms_print.h"
#include "materials/inventories/inventory_print.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/cls_grid_form_ui.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QDialog;
class QFrame;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QToolButton;

namespace vorn::shell {
class Blokirovka;
class ErrorHandlerScope;
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::grids {
class RecordEditForms;
}
namespace vorn::controls {
class RecordLookup;
class cls_text_koran;
class cls_text_mol;
class cls_text_sch;
class cls_text_xr;
class cls_txt_spr_sprmat;
}  // namespace vorn::controls

namespace vorn::materials::inventories {

class InventoryOperationsBar;

class InventoriesWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    // `openCard` opens the item card of a code and tells whether it was saved; the drill-down
    // opens the material lines' edit form among `editForms` through `execDialog`.
    InventoriesWindow(shell::Session& session, controls::MarkingDialogs* marking,
                      shell::Blokirovka& menuLock, const grids::RecordEditForms* editForms,
                      std::function<int(QDialog&)> execDialog,
                      std::function<bool(const QString&)> openCard, QWidget* parent = nullptr);
    ~InventoriesWindow() override;

    static constexpr const char* kHelpPage = "HELP/spravka_card_simpleobor_mat.html";
    static constexpr int kSettingsVariant = 5;

    form_card_simpleobor_new& form() { return form_; }

    // The column settings dialog, opened with the variant at a place of the main window; true
    // when it was closed with its OK. None: the settings button does nothing.
    std::function<bool(int variant, QPoint at)> openSettings;
    // The window has a help page.
    static constexpr bool flag_help_on_form = true;

    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_txt_spr_sprmat* Cls_txt_spr_sprmat1;
    controls::cls_text_xr* Cls_text_xr1;
    controls::cls_text_mol* Cls_text_mol1;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    // The analytics strip is in use: the database parameter filter_on_koran_in_obor is "1".
    bool fl_filter_on_koran = false;
    QFrame* koranStrip;
    std::array<controls::cls_text_koran*, 3> Cls_text_koran{};
    std::array<QCheckBox*, 3> chkNoKoran{};
    controls::cls_text_koran* Cls_text_koran_means;
    controls::cls_text_koran* Cls_text_koran_grmat1;
    QLabel* lblVar;
    QComboBox* cboVar;
    QCheckBox* chkAll;
    QCheckBox* chkNoPer;
    QPushButton* lblSelect;
    QToolButton* optItog;
    QPushButton* cmdSettings;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    grids::cls_grid_form* grid;
    QSplitter* Splitter21;

    // "применить".
    bool select(bool lFromMenu = false);
    // The filters as the controls hold them.
    InventoryFilters filters() const;
    // The item card of the current row; a saved change computes again and stands on the row.
    void openItemCard();
    // The settings button: after OK the statement is computed again in its view.
    void settings();
    // The print of the statement as the grid shows it; nothing before a computation. The
    // workbook written, for the tests.
    QString print();
    PrintHeading printHeading() const;
    // After a change of organisation or working date.
    void orgrefresh();

    // The drill-down's list window, which tests replace.
    void setLookup(controls::RecordLookup* lookup) { drillLookup_ = lookup; }

    // --- what the grid's menus call ----------------------------------------------------------
    // Turning the filter off also releases the totals-only toggle.
    void func_filtr(bool fromMenu) override;
    // The material lines behind the current cell; a line chosen computes the statement again
    // and stands on the row once more.
    void call_documents() override;
    // Space and Ctrl+A: the marks of item rows in view 3.
    void grid_string_selection() override;
    void grid_all_string_selection() override;
    // "Сортировка": the rows reloaded in the column's order, the marks dropped.
    void set_order() override;
    // "Дополнительные функции": the operations on the marked rows.
    bool hasDopFunctions() const override { return true; }
    void show_select_window() override;
    InventoryOperationsBar& operations() { return *operations_; }
    // "1" the item-card menu of the code and name columns, "2" the same without the card.
    void do_grid_menu(const QString& value) override;
    void call_materspr() { openItemCard(); }
    // "   Печатные формы": the list of forms, then the one chosen (inventory_forms_ui.cpp).
    bool hasPrintForms() const override { return true; }
    void show_print_forms() override;
    // The form of a code as the list's choice prints it; the outcome, for the tests.
    FormsOutcome printForm(const QString& code);
    // The help pane under the grid, made once, when help is on.
    void dim_viewhelp();
    QTextBrowser* helpPane() const { return class_html1; }
    void help_on_element(bool) {}
    // The enabled state of the person and the internal-moves box after a filter changed.
    void showInterplay();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadGrid();
    void dropMarks();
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
    std::function<int(QDialog&)> execDialog_;
    grids::RecordLookupWindow lines_;
    controls::RecordLookup* drillLookup_;
    std::function<bool(const QString&)> openCard_;
    QTextBrowser* class_html1 = nullptr;
    int shownView_ = 0;
    std::unique_ptr<InventoryOperationsBar> operations_;
    // The print's heading as the last computation stood: the boxes may change afterwards, and
    // the toolbar may choose another organisation or date while the window stays open.
    PrintHeading computedHeading_;
};

// form_card_simpleobor_new beside other windows, the menu locked while it is open; the item
// card, the material lines' editor and the column settings open modally through `execDialog`.
void registerInventoryForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog,
                            controls::MarkingDialogs* marking, shell::Blokirovka& menuLock,
                            const grids::RecordEditForms* editForms = nullptr);

}  // namespace vorn::materials::inventories
