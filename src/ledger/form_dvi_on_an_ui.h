#pragma once

// The window of the movement by analytics: the account with its analytic item and the paired
// 302/206 box, the period, the budget kinds, the three correspondent analytics and the type of
// means, the eighteen grouping switches, the workstation's choice of the empty rows, and the
// grid of the last computation with its ticks. Every action goes to the plain half
// (form_dvi_on_an.h).

#include "ledger/analytic_movement_print.h"
#include "ledger/form_dvi_on_an.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QTableView;
class QToolButton;
class QPushButton;

namespace vorn::shell {
class ErrorHandlerScope;
class Session;
}  // namespace vorn::shell
namespace vorn::controls {
class RecordLookup;
class cls_text_an;
class cls_text_koran;
class cls_text_sch;
}  // namespace vorn::controls

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

class DviOnAnWindow : public QWidget {
    Q_OBJECT
public:
    DviOnAnWindow(shell::Session& session, controls::MarkingDialogs* marking,
                  QWidget* parent = nullptr, const grids::RecordEditForms* editForms = nullptr,
                  std::function<int(QDialog&)> execDialog = {});
    ~DviOnAnWindow() override;

    form_dvi_on_an& form() { return *form_; }
    void setLookup(controls::RecordLookup* lookup) { records_ = lookup; }

    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_text_an* Cls_text_an1;
    QCheckBox* chk302and206;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    std::array<controls::cls_text_koran*, 3> Cls_text_koran{};
    controls::cls_text_koran* Cls_text_koran_means;
    std::array<QCheckBox*, kAnalyticFields> chk{};  // in the stored order
    QCheckBox* chkAllRowDviOnAn;
    QPushButton* lblSelect;
    QToolButton* opt1;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QLabel* lblSumD;
    QLabel* lblSumK;
    QTableView* grdOnAn;

    // "применить".
    void select();
    // The account accepted: the item's kind from the chart, the paired box shown or hidden.
    void accountChecked();
    // The list of the forms beside the button, and the form chosen.
    void printMenu();
    ItemMovementPrinted print(ItemMovementForm form);
    // The postings behind the amount under the grid's current cell, with the way on to their
    // documents; a posting chosen computes the statement again and returns to the item.
    void call_documents();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Model;
    void showSwitches();
    void showSums();
    void refresh();
    ItemMovementChoice choice(QString* message) const;

    shell::Session& session_;
    std::unique_ptr<form_dvi_on_an> form_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    std::unique_ptr<Model> model_;
    std::unique_ptr<controls::RecordLookup> ownRecords_;
    controls::RecordLookup* records_ = nullptr;
    bool stored_ = false;
    // The organisation the grid's rows were computed for, as the prints of those rows name it
    // and read its items' names: the window stays open while the toolbar chooses another.
    struct ComputedFor {
        QString organfull, glavfio, okpo, organ;
        int organisation = 0;
    } computedFor_;
};

}  // namespace vorn::ledger
