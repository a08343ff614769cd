#pragma once

// The window of form_booksb_new: the book and view lists, the period, the budget kinds and
// the correspondent analytics, the two column options, "применить" and the totals-only, print
// and exit buttons over the book's grid. Every action goes to the plain class; the grid's menu
// reaches the drill-down through the window.

#include "ledger/form_booksb_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QToolButton;

namespace vorn::controls {
class RecordLookup;
}
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

class OptionLabel;

class BooksbWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    BooksbWindow(std::unique_ptr<form_booksb_new> form, shell::Session& session,
                 controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms,
                 std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~BooksbWindow() override;

    form_booksb_new& form() { return *form_; }
    // The drill-down's window, which tests replace.
    void setLookup(controls::RecordLookup* lookup) { lookup_ = lookup; }

    QComboBox* cboBook;
    QComboBox* cboVarView;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_koran* Cls_koran1;
    QCheckBox* chkDopKr;
    OptionLabel* lblDopKr;
    QCheckBox* chkDopTs;
    OptionLabel* lblDopTs;
    OptionLabel* lblSelect;
    QToolButton* optView;
    QToolButton* cmdPrint;
    QToolButton* cmdExit;
    grids::cls_grid_form* Cls_grid_form1;

    // "применить".
    void compute();
    // The totals-only toggle; nothing before the first computation.
    void toggleTotals(bool pressed);
    // The book as the grid shows it; nothing before the first computation.
    void print();
    void orgrefresh();

    // --- what the grid's menu calls -------------------------------------------------------
    void call_documents() override;
    void func_filtr(bool fromMenu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The totals toggle pressed or released, its tooltip saying what a click does next.
    void showTotalsPressed(bool pressed);
    void readChoosers();
    void showComputed();
    void makeKeys();

    std::unique_ptr<form_booksb_new> form_;
    shell::Session& session_;
    controls::FilterContext filterContext_;
    std::unique_ptr<controls::RecordLookup> ownLookup_;
    controls::RecordLookup* lookup_ = nullptr;
};

}  // namespace vorn::ledger
