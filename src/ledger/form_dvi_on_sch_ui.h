#pragma once

// The window of the movement on the accounts under two masks: the masks, the period, the
// budget kinds, the three correspondent analytics and the type of means, the schemes and their
// switches, and the grid of the last computation with its ticks. Every action goes to the
// plain half (form_dvi_on_sch.h).

#include "ledger/form_dvi_on_sch.h"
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
class QRadioButton;
class QTableView;
class QToolButton;
class QPushButton;

namespace vorn::shell {
class ErrorHandlerScope;
class Session;
}  // namespace vorn::shell
namespace vorn::controls {
class RecordLookup;
class cls_text_koran;
class cls_text_sch;
}  // namespace vorn::controls

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

class DviOnSchWindow : public QWidget {
    Q_OBJECT
public:
    DviOnSchWindow(shell::Session& session, controls::MarkingDialogs* marking,
                   QWidget* parent = nullptr, const grids::RecordEditForms* editForms = nullptr,
                   std::function<int(QDialog&)> execDialog = {});
    ~DviOnSchWindow() override;

    form_dvi_on_sch& form() { return form_; }
    void setLookup(controls::RecordLookup* lookup) { records_ = lookup; }

    controls::cls_text_sch* Cls_text_schD;
    controls::cls_text_sch* Cls_text_schK;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    std::array<controls::cls_text_koran*, 3> Cls_text_koran{};
    controls::cls_text_koran* Cls_text_koran_means;
    std::array<QRadioButton*, 3> optShema{};
    std::array<QCheckBox*, kMovementSwitchCount> chk{};
    QPushButton* lblSelect;
    QToolButton* opt1;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QLabel* lblSumD;
    QLabel* lblSumK;
    QTableView* grdOnsch;

    // "применить".
    void select();
    // The switches and boxes as the plain half holds them.
    void showSwitches();
    void print();
    // The postings behind the amount under the grid's current cell, with the way on to their
    // documents; a document chosen computes the statement again.
    void call_documents();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    void showSums();
    void refresh();
    MovementChoice choice(QString* message) const;

    shell::Session& session_;
    form_dvi_on_sch form_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    std::unique_ptr<Model> model_;
    std::unique_ptr<controls::RecordLookup> ownRecords_;
    controls::RecordLookup* records_ = nullptr;
    // The organisation of the last computation, as its print names it: the window stays open
    // while the toolbar chooses another.
    QString computedOrganfull_;
};

}  // namespace vorn::ledger
