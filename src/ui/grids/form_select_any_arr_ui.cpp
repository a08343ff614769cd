#include "ui/grids/form_select_any_arr_ui.h"

#include "ui/controls/placement_ui.h"
#include "ui/grids/dialog_place_ui.h"

#include <QTreeView>

namespace vorn::grids {

SelectAnyArrDialog::SelectAnyArrDialog(form_select_any_arr& form, QWidget* parent)
    : SelectDialogBase("form_select_any_arr", parent), form_(form) {
    showRows(&form_.rows(), form_.widths());
    lstSelectAny->setHeaderHidden(form_.rows().headings().isEmpty());
    setFixedSize(form_.size());
    standOn(form_.selected());
}

void SelectAnyArrDialog::showEvent(QShowEvent* event) {
    SelectDialogBase::showEvent(event);
    const QRect area = controls::mainArea(this);
    if (const auto at = form_.place(area.size())) {
        move(controls::onScreen(*at, this));
    } else {
        placeInMainWindow(this, std::nullopt, std::nullopt);
    }
}

SelectAnyArrResult SelectAnyArrDialog::run(form_select_any_arr& form, QWidget* parent) {
    SelectAnyArrDialog dialog(form, parent);
    dialog.exec();
    return form.result;
}

}  // namespace vorn::grids
