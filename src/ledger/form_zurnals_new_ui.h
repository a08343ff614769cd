#pragma once

// The window of form_zurnals_new: the band of choices over the journal's grid, the view,
// print and exit buttons at the right. It follows a change of the working organisation or
// date (its name is form_zurnals_new) and hands every action to its plain class.

#include "ledger/form_zurnals_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/cls_grid_form_ui.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace vorn::controls {
class cls_text_koran;
}

namespace vorn::ledger {

class JournalsWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    JournalsWindow(std::unique_ptr<form_zurnals_new> form, shell::Session& session,
                   controls::MarkingDialogs* marking, QWidget* parent = nullptr);
    ~JournalsWindow() override;

    form_zurnals_new& form() { return *form_; }
    grids::cls_grid_form& grid() { return *cls_grid_form1; }

    // "применить", the totals-only button and the print, as their clicks run them.
    void lblSelectClicked();
    void optViewToggled(bool pressed);
    void cmdPrintClicked();
    // prog_orgrefresh: the period's boxes show the moved bounds.
    void orgrefresh();

    // --- what the grid's menu calls -----------------------------------------------------
    void call_documents() override;
    void func_filtr(bool fromMenu) override;

    QComboBox* cboZurnal;
    controls::cls_daterange* cls_daterange1;
    controls::cls_vidb* cls_vidb1;
    controls::cls_text_koran* cls_text_koran1;
    controls::cls_text_koran* cls_text_koran2;
    controls::cls_text_koran* cls_text_koran3;
    controls::cls_text_koran* cls_text_koran_means;
    QComboBox* cboCollapseOstat;
    QCheckBox* chkWithEmpty;
    QLabel* lblWithEmpty;
    QCheckBox* chkNoSch210;
    QLabel* lblNoSch210;
    QToolButton* lblSelect;
    QToolButton* optView;
    QToolButton* cmdPrint;
    QToolButton* cmdExit;
    grids::cls_grid_form* cls_grid_form1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void journalChanged(int row);
    void showRows(bool keepView, std::int64_t standOn = 0);
    void releaseView();
    form_zurnals_new::Inputs inputs() const;

    std::unique_ptr<form_zurnals_new> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    // What the grid's filter was before the totals-only button was pressed.
    std::optional<grids::GridCondition> beforeView_;
};

}  // namespace vorn::ledger
