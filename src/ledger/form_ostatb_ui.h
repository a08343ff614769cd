#pragma once

// The window of form_ostatb: the entry panel over the grid of balances, the totals and the
// row of command buttons under it. It follows a change of the working organisation or date
// (its name is form_ostatb) and hands every action to its plain class.

#include "ledger/form_ostatb.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableView;
class QToolButton;
class QPushButton;

namespace vorn::controls {
class base_sum;
class base_text;
class cls_text_an;
class cls_text_doh;
class cls_text_ekr;
class cls_text_fkr;
class cls_text_kcsr;
class cls_text_koran;
class cls_text_kvr;
class cls_text_podr;
class cls_text_sch;
class cls_twosum;
class cls_txt_spr_dogovor;
class cls_txt_spr_enum;
class ClickLabel;
}  // namespace vorn::controls

namespace vorn::ledger {

class BalanceModel;

class BalanceWindow : public QWidget {
    Q_OBJECT
public:
    BalanceWindow(std::unique_ptr<form_ostatb> form, shell::Session& session,
                  QWidget* parent = nullptr);
    ~BalanceWindow() override;

    form_ostatb& form() { return *form_; }
    // The form's state into the window: the list, the totals, the modes' enabling.
    void showLoaded();
    // prog_orgrefresh.
    void orgrefresh();

    // The marking dialog of the kind chooser's marked rows (none: its button does nothing).
    void setMarking(controls::MarkingDialogs* marking) { filterContext_.marking = marking; }

    // The modal dialogs the window opens (the move dialog); tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };

    controls::cls_text_sch* cls_text_sch1;
    controls::cls_text_an* cls_text_an1;
    controls::cls_text_doh* cls_text_doh1;
    controls::cls_text_ekr* cls_text_ekr1;
    controls::cls_text_podr* cls_text_podr1;
    controls::cls_text_fkr* cls_text_fkr1;
    controls::cls_text_kcsr* cls_text_kcsr1;
    controls::cls_text_kvr* cls_text_kvr1;
    controls::cls_text_fkr* cls_text_fkrRD;
    controls::cls_text_koran* cls_text_koran1;
    controls::cls_text_koran* cls_text_koran2;
    controls::cls_text_koran* cls_text_koran3;
    controls::cls_txt_spr_enum* cls_txt_spr_enum1;
    controls::cls_txt_spr_dogovor* cls_txt_spr_dogovor1;
    QComboBox* cboRsch;
    controls::base_text* txtStAn;
    controls::base_text* txtStAn2;
    controls::base_text* txtStDop;
    controls::base_sum* txtSumD;
    controls::base_sum* txtSumK;
    controls::cls_vidb* cls_vidb1;
    controls::cls_onmonth* cls_onmonth1;
    QToolButton* lblSelect;
    QPushButton* cmdInsert;
    QTableView* grdOstatb;
    controls::cls_twosum* cls_twosum1;

    QToolButton* cmdExit;
    QToolButton* cmdEdit;
    QToolButton* cmdMarkBeginMonth;
    QToolButton* cmdPrint;
    QToolButton* cmdDeleteAll;
    QToolButton* cmdDelete;
    QToolButton* cmdCopy;
    QPushButton* cmd40140ToDoc;
    QToolButton* cmdGroupBy;
    QToolButton* cmdClearStat;
    QPushButton* cmdDelMeans;
    QToolButton* cmdEnableGrid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QGridLayout* buildPanel();
    QHBoxLayout* buildButtons();
    void wirePanel();
    void takeEntry();
    void clearPanel();
    void run(const std::function<void()>& command);
    void accountChecked();
    void subdivisionChecked();
    void cellLookup(int column);
    void placeFocus();

    std::unique_ptr<form_ostatb> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    BalanceModel* model_ = nullptr;
    bool showing_ = false;
};

}  // namespace vorn::ledger
