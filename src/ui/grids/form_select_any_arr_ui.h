#pragma once

// The window of form_select_any_arr.

#include "ui/grids/form_select_any_arr.h"
#include "ui/grids/select_dialog_ui.h"

namespace vorn::grids {

class SelectAnyArrDialog : public SelectDialogBase {
    Q_OBJECT
public:
    SelectAnyArrDialog(form_select_any_arr& form, QWidget* parent = nullptr);

    // The dialog, modal, over the form: what the caller gets back.
    static SelectAnyArrResult run(form_select_any_arr& form, QWidget* parent = nullptr);

protected:
    bool choose() override { return form_.cmdOk(); }
    void rowChanged(int row) override { form_.select(row); }
    void showEvent(QShowEvent* event) override;

private:
    form_select_any_arr& form_;
};

}  // namespace vorn::grids
