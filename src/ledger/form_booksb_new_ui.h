#pragma once

// The window of form_booksb_new: the book and view lists, the period, the budget kinds and
// the correspondent analytics, the two column options, "применить" and the totals-only and
// exit buttons over the book's grid. Every action goes to the plain class.

#include "ledger/form_booksb_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace vorn::ledger {

class OptionLabel;

class BooksbWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    BooksbWindow(std::unique_ptr<form_booksb_new> form, shell::Session& session,
                 controls::MarkingDialogs* marking, QWidget* parent = nullptr);
    ~BooksbWindow() override;

    form_booksb_new& form() { return *form_; }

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
    QToolButton* cmdExit;
    grids::cls_grid_form* Cls_grid_form1;

    // "применить".
    void compute();
    // The totals-only toggle; nothing before the first computation.
    void toggleTotals(bool pressed);
    void orgrefresh();

    void func_filtr(bool fromMenu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readChoosers();

    std::unique_ptr<form_booksb_new> form_;
    shell::Session& session_;
    controls::FilterContext filterContext_;
};

}  // namespace vorn::ledger
