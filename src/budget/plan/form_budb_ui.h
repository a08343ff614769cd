#pragma once

// The window of form_budb: the filters over the grid of plan rows, the totals under their
// columns, the edit panel and the buttons. Modal and maximised; it hands every action to its
// plain class and shows what that finds. The amendments open from here; the print settings
// and the plan reports open by name from the form registry when the program has them.

#include "budget/plan/form_budb.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace vorn::shell {
class FormRegistry;
}

namespace vorn::controls {
class MarkingDialogs;
class base_sum;
class base_text;
class cls_text_doh;
class cls_text_ekr;
class cls_text_fkr;
class cls_text_kcsr;
class cls_text_kosgu;
class cls_text_kvr;
class cls_txt_spr_enum;
}  // namespace vorn::controls

namespace vorn::budget {

class PlanModel;

class PlanWindow : public QDialog {
    Q_OBJECT
public:
    // `marking` marks the budget kinds of the chooser (none: its button does nothing).
    PlanWindow(form_budb& form, shell::Session& session, const shell::FormRegistry* forms,
               QWidget* parent = nullptr, controls::MarkingDialogs* marking = nullptr);
    ~PlanWindow() override;

    form_budb& form() { return form_; }
    // The form's state into the window.
    void showState();
    // prog_orgrefresh: refresh_podrazd, then refreshrecordsource.
    void orgrefresh();

    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };

    controls::cls_vidb* Cls_vidb1;
    QComboBox* cboPodrazd;
    QLabel* lblPodrazd;
    QTableView* grdBudB;
    QLineEdit* txtSum[8];  // txtSum1kv .. txtSum4kv, txtSumYear .. txtSumYear4
    QToolButton* Command1;
    QToolButton* cmdPrint;
    QToolButton* cmdSetView;
    QPushButton* cmdCopyToNextYear;
    QToolButton* cmdExit;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    controls::cls_text_ekr* Cls_text_ekr1;
    controls::cls_text_doh* Cls_text_doh1;
    controls::cls_text_fkr* Cls_text_fkr1;
    controls::cls_text_kcsr* Cls_text_kcsr1;
    controls::cls_text_kvr* Cls_text_kvr1;
    controls::cls_text_kosgu* Cls_text_kosgu1;
    controls::base_text* txtStAn;
    controls::base_text* txtStAn2;
    controls::base_text* txtStDop;
    controls::base_text* txtKorAn[3];
    controls::cls_txt_spr_enum* Cls_txt_spr_enum1;
    controls::base_sum* txtSums[7];  // txt1kv .. txt4kv, txtYear2 .. txtYear4
    QLabel* lblYear[3];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildPanel();
    void wire();
    // False when an amount box refused what was typed in it (after its message).
    bool takePanel();
    void showPanel();
    void run(const std::function<void()>& command);
    void openAmendments();
    void openLookup(int field);
    void alignTotals();
    void placeFocus();

    form_budb& form_;
    shell::Session& session_;
    const shell::FormRegistry* forms_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    PlanModel* model_ = nullptr;
    QWidget* totalsBar_ = nullptr;
    bool showing_ = false;
};

}  // namespace vorn::budget
