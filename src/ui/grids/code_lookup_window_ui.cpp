#include "ui/grids/code_lookup_window_ui.h"

#include "shell/services/session.h"
#include "ui/grids/code_lookup_window.h"
#include "ui/grids/form_spr_grid.h"
#include "ui/grids/form_spr_grid_ui.h"

namespace vorn::grids {

CodeLookupWindow::CodeLookupWindow(shell::Session& session, QWidget* parent,
                                   std::function<int(QDialog&)> execDialog)
    : session_(session), parent_(parent), execDialog_(std::move(execDialog)) {}

std::optional<QString> CodeLookupWindow::choose(const controls::LookupRequest& request) {
    form_spr_grid form(session_, sprGridParamsFor(request, session_.pub));
    SprGridDialog dialog(form, session_, parent_);
    dialog.execDialog = execDialog_;
    dialog.namedEditDialog = namedEditDialog;
    execDialog_(dialog);
    return form.m_return_value();
}

}  // namespace vorn::grids
