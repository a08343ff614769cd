#pragma once

// The window of form_card_simpleobor_osn: the period, budget kinds, account, place and person,
// item and material group in the top band; the analytics band below it when it is in use; the
// view list, "применить" and the totals-only, settings, print and exit buttons; the statement's
// grid under them. Every rule is the plain class's.

#include "materials/fixedassets/printforms/print_forms.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/cls_grid_form_ui.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"
#include "shell/services/xvalue.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QSplitter;
class QTextBrowser;
class QToolButton;

namespace vorn::controls {
class cls_text_koran;
class cls_text_mol;
class cls_text_sch;
class cls_text_xr;
class cls_txt_spr_sprmat;
}  // namespace vorn::controls
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::materials::fixedassets {

class StatementLabel;
class OperationsBar;

class SimpleOborOsnWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    // The form is initialised here, after the controls took their defaults.
    SimpleOborOsnWindow(std::unique_ptr<form_card_simpleobor_osn> form, shell::Session& session,
                        controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms,
                        std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~SimpleOborOsnWindow() override;

    form_card_simpleobor_osn& form() { return *form_; }

    // The settings dialog of the statement's display, opened with the variant at a place of
    // the screen; true when it was closed with its OK. None: the button does nothing.
    std::function<bool(int variant, QPoint at)> openSettings;

    QComboBox* cboVarView;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_text_xr* Cls_text_xr1;
    controls::cls_text_mol* Cls_text_mol1;
    controls::cls_txt_spr_sprmat* Cls_txt_spr_sprmat1;
    controls::cls_text_koran* Cls_text_koran_grmat1;
    std::array<controls::cls_text_koran*, 3> Cls_text_koran{};
    controls::cls_text_koran* Cls_text_koran_means;
    std::array<QCheckBox*, 3> chkNo_koran{};
    QCheckBox* chkNo_vnper;
    QCheckBox* chkAllMat;
    StatementLabel* lblAllMat_chk;
    StatementLabel* lblSelect;
    QToolButton* optView;
    QToolButton* cmdSetView;
    QToolButton* cmdPrint;
    QToolButton* cmdExit;
    QWidget* koranBand;  // the analytics filter band
    grids::cls_grid_form* Cls_grid_form1;
    QSplitter* Splitter21;

    // "применить": every recomputation of the window comes here.
    void compute();
    // The totals-only button, on its click and after each computation.
    void applyTotals();
    void settings();
    void orgrefresh();
    // chkNo_vnper by the view list, the place and the person.
    void view_fl_no_per();
    // The item picker's filter after the account box was left.
    void accountLeft();
    // The filters as the controls hold them now.
    StatementFilters filters() const;

    // The item card in its edit mode, given the item's code: what it leaves in m_return_value
    // (empty, false or 0 when nothing was saved). Tests replace it.
    std::function<shell::XValue(const QString& code)> openCard;

    // The drill-down's list window, which tests replace.
    void setLookup(controls::RecordLookup* lookup) { drillLookup_ = lookup; }

    // --- what the grid's menu calls -------------------------------------------------------
    void func_filtr(bool fromMenu) override;
    // The material lines behind the current cell; a line chosen computes the statement again
    // and stands on the clicked row.
    void call_documents() override;
    // Space and Ctrl+A: the marks of item rows in view 3.
    void grid_string_selection() override;
    void grid_all_string_selection() override;
    // "1" the item-card menu, "2" the same without the card.
    void do_grid_menu(const QString& value) override;
    // "   Дополнительные функции": the operations on the marked rows.
    bool hasDopFunctions() const override { return true; }
    void show_select_window() override;
    OperationsBar& operations() { return *operations_; }
    // "   Печатные формы": the list of the statutory forms of view 3 beside the active column,
    // and the chosen form. The list's chooser, which tests replace.
    bool hasPrintForms() const override { return true; }
    void show_print_forms() override;
    std::function<grids::SelectAnyArrResult(grids::form_select_any_arr&)> choosePrintForm;
    PrintFormsPreparation printPreparation() const;

    // The print button: the grid's rows as it shows them, headed by the filters the last
    // computation was made with (the boxes may have changed since).
    void print();
    // The filters' texts as the boxes hold them now.
    StatementPrintHeading printHeading() const;

    // The item card of the current row; saved, the statement is computed again.
    void call_materspr();
    // The help pane under the grid, with the statement's page; made once, when help is on.
    void dim_viewhelp();
    QTextBrowser* helpPane() const { return class_html1; }
    void help_on_element(bool) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeKeys();
    void placeLeft();

    std::unique_ptr<form_card_simpleobor_osn> form_;
    shell::Session& session_;
    std::function<int(QDialog&)> execDialog_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    controls::MarkingDialogs* marking_;
    controls::RecordLookup* drillLookup_ = nullptr;
    QTextBrowser* class_html1 = nullptr;
    StatementPrintHeading computedHeading_;  // the boxes at the last computation
    db::SqlCondition itemFilter_;
    QString heldPlace_;
    std::unique_ptr<OperationsBar> operations_;
};

// A caption that answers the mouse: clicked, and the hover that changes its colours.
class StatementLabel : public QLabel {
    Q_OBJECT
public:
    StatementLabel(const QString& text, QWidget* parent);
    QColor hoverColour;
    QColor leaveColour;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintAs(const QColor& colour);
};

}  // namespace vorn::materials::fixedassets

namespace vorn::shell {
class FormRegistry;
class Blokirovka;
}  // namespace vorn::shell

namespace vorn::materials::fixedassets {

// form_card_simpleobor_osn, beside the other windows, holding the menu's lock while it is
// open; its analytics are marked through `marking`.
void registerStatementForms(shell::FormRegistry& forms, shell::Session& session,
                            QWidget& parent, const std::function<int(QDialog&)>& execDialog,
                            shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                            const grids::RecordEditForms* editForms);

}  // namespace vorn::materials::fixedassets
