#pragma once

// The window of form_ostat_transfert: the list of the year's transfer balances over the entry
// boxes and the buttons; modeless, of fixed size. It follows a change of the organisation or
// working date (its name is form_ostat_transfert) by reloading the list.

#include "budget/plan/form_ostat_transfert.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTableWidget;

namespace vorn::controls {
class MarkingDialogs;
class base_sum;
class base_text;
class cls_text_doh;
class cls_text_sch;
}  // namespace vorn::controls

namespace vorn::budget {

class TransferWindow : public QWidget {
    Q_OBJECT
public:
    TransferWindow(std::unique_ptr<form_ostat_transfert> form, shell::Session& session,
                   QWidget* parent = nullptr, controls::MarkingDialogs* marking = nullptr);
    ~TransferWindow() override;

    form_ostat_transfert& form() { return *form_; }
    void showState();
    void load_table();

    QTableWidget* grdOstatb;
    controls::cls_vidb* cls_vidb1;
    controls::cls_text_sch* cls_text_sch1;
    controls::cls_text_doh* cls_text_doh1;
    controls::base_sum* txtSumO;
    controls::base_text* txtDkd;
    controls::base_text* txtStDop;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void run(const std::function<void()>& command);
    void takeEntry();
    void showEntry();
    void placeFocus();

    std::unique_ptr<form_ostat_transfert> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    bool showing_ = false;
};

}  // namespace vorn::budget
