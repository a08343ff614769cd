#include "reference/spr_picker_ui.h"

#include "ui/grids/form_spr_grid_ui.h"

namespace vorn::reference {

SprGridOpener sprGridOpener(shell::Session& session, QWidget* parent,
                            std::function<int(QDialog&)> execDialog) {
    return [&session, parent, execDialog](const grids::SprGridParams& params) {
        grids::form_spr_grid form(session, params);
        grids::SprGridDialog dialog(form, session, parent);
        dialog.execDialog = execDialog;
        execDialog(dialog);
        return form.m_return_value();
    };
}

}  // namespace vorn::reference
