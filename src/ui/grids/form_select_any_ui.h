#pragma once

// The window of form_select_any.

#include "ui/grids/form_select_any.h"
#include "ui/grids/select_dialog_ui.h"

namespace vorn::grids {

class SelectAnyDialog : public SelectDialogBase {
    Q_OBJECT
public:
    SelectAnyDialog(form_select_any& form, QWidget* parent = nullptr);

    // The dialog, modal, over the form: what the caller gets back.
    static SelectAnyResult run(form_select_any& form, QWidget* parent = nullptr);

protected:
    bool choose() override { return form_.cmdOk(); }
    void rowChanged(int row) override { form_.list().select(row); }
    void showEvent(QShowEvent* event) override;

private:
    form_select_any& form_;
};

}  // namespace vorn::grids
