#pragma once

// The window of form_glbook_new: the period, budget-kind and correspondent-analytics
// choosers, the variant list, the column switches and options in a strip over the ledger's
// grid, with "применить", the totals-only, print and exit buttons at its right. Every action
// goes to the plain class; the grid's menu reaches the drill-down through the window.

#include "ledger/glbook/form_glbook_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/grids/cls_grid_form_ui.h"
#include "ui/grids/form_select_any_arr.h"

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace vorn::controls {
class RecordLookup;
}
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

// A label that acts on a click and is highlighted while the mouse is over it.
class OptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit OptionLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class GlbookWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    GlbookWindow(std::unique_ptr<form_glbook_new> form, shell::Session& session,
                 controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms,
                 std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~GlbookWindow() override;

    form_glbook_new& form() { return *form_; }

    // What the window opens, which tests replace: the drill-down's window and the print's
    // choice.
    void setLookup(controls::RecordLookup* lookup) { lookup_ = lookup; }
    std::function<grids::SelectAnyArrResult(grids::form_select_any_arr&)> choosePrint;

    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_koran* Cls_koran1;
    QLabel* lblVariant;
    QLabel* lblCode;
    QComboBox* cboCollapseEKR;
    QLabel* lblColumns;
    std::array<QCheckBox*, 4> chkColumns{};
    std::array<OptionLabel*, 4> lblColumnSwitches{};
    QCheckBox* chkPlan;
    OptionLabel* lblPlan;
    QCheckBox* chkOnlyPlan;
    OptionLabel* lblOnlyPlan;
    QCheckBox* chkPodItog;
    OptionLabel* lblPodItog;
    QCheckBox* chkAlias;
    OptionLabel* lblAlias;
    OptionLabel* lblSelect;
    QToolButton* cmdTotals;
    QToolButton* cmdPrint;
    QToolButton* cmdExit;
    grids::cls_grid_form* Cls_grid_form1;

    // "применить".
    void compute();
    void toggleTotals();
    void print();
    // grid_column_hide.
    void grid_column_hide(int first, int second, bool shown);

    // --- what the grid's menu calls -------------------------------------------------------
    void call_documents() override;
    void func_filtr(bool fromMenu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showComputed();
    int amountWidth() const;
    void applySwitches();
    void standOn(int c_tab);
    void readChoosers();

    std::unique_ptr<form_glbook_new> form_;
    shell::Session& session_;
    controls::FilterContext filterContext_;
    std::unique_ptr<controls::RecordLookup> ownLookup_;
    controls::RecordLookup* lookup_ = nullptr;
    bool lockedOnce_ = false;
};

}  // namespace vorn::ledger
