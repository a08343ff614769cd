#pragma once

#include "shell/forms/dialog_ui.h"

namespace vorn::shell {

class TypedDateBox;

class form_changedate;

class ChangeDateDialog : public CentredDialog {
    Q_OBJECT
public:
    ChangeDateDialog(form_changedate& form, QWidget* parent = nullptr);
    void reject() override;  // Esc is Cancel, where Cancel is allowed

protected:
    void done(int r) override;

private:
    form_changedate& form_;
    TypedDateBox* txtCurrentDate_;
};

}  // namespace vorn::shell
