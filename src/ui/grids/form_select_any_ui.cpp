#include "ui/grids/form_select_any_ui.h"

#include "ui/grids/dialog_place_ui.h"

namespace vorn::grids {

SelectAnyDialog::SelectAnyDialog(form_select_any& form, QWidget* parent)
    : SelectDialogBase("form_select_any", parent), form_(form) {
    if (!form_.caption().isEmpty()) {
        setWindowTitle(form_.caption());
    }
    showRows(form_.list().rows(), form_.widths());
    int width = 40;
    for (int w : form_.widths()) {
        width += w;
    }
    setFixedSize(width, 320);
    standOn(form_.list().selected());
}

void SelectAnyDialog::showEvent(QShowEvent* event) {
    SelectDialogBase::showEvent(event);
    placeInMainWindow(this, form_.left(), form_.top());
}

SelectAnyResult SelectAnyDialog::run(form_select_any& form, QWidget* parent) {
    SelectAnyDialog dialog(form, parent);
    dialog.exec();
    return form.result;
}

}  // namespace vorn::grids
