#pragma once

// The dialog of form_ostatb_perenos: the source kinds and the month over the offered rows,
// the arrows and the target kind, the chosen rows below; both grids share the height.

#include "ledger/form_ostatb_perenos.h"
#include "ui/controls/filter_controls_ui.h"

#include <QDialog>

class QTableView;
class QToolButton;

namespace vorn::ledger {

class MoveModel;

class PerenosDialog : public QDialog {
    Q_OBJECT
public:
    // `marking`: the marking dialog of the kind choosers' marked rows (none: it does nothing).
    PerenosDialog(form_ostatb_perenos& form, shell::Session& session,
                  controls::MarkingDialogs* marking = nullptr, QWidget* parent = nullptr);

    controls::cls_vidb* cls_vidb1;
    controls::cls_onmonth* cls_onmonth1;
    QToolButton* lblApply;
    QTableView* grdOstatb;
    QToolButton* Button1;
    QToolButton* Button2;
    controls::cls_vidb* cls_vidb2;
    QToolButton* lblMove;
    QTableView* grdOstatb1;

    void showLoaded();

private:
    form_ostatb_perenos& form_;
    controls::FilterContext filterContext_;
    MoveModel* offered_;
    MoveModel* taken_;
    bool showing_ = false;
};

}  // namespace vorn::ledger
