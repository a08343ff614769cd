/*
 * Builds the tree form from the lookup request, shows it in a dialog and returns the form's own
 * value; the result of execDialog is not used.
 */
#include "ui/grids/tree_lookup_window_ui.h"

#include "ui/grids/form_spr_tree_ui.h"

namespace vorn::grids {

TreeLookupWindow::TreeLookupWindow(shell::Session& session, QWidget* parent,
                                   std::function<int(QDialog&)> execDialog)
    : session_(session), parent_(parent), execDialog_(std::move(execDialog)) {}

std::optional<QString> TreeLookupWindow::choose(const controls::TreeLookupRequest& request) {
    form_spr_tree form(session_, SprTreeParams::fromLookup(request));
    SprTreeDialog dialog(form, session_, parent_);
    dialog.execDialog = execDialog_;
    execDialog_(dialog);
    // The form outlives its dialog, so the value is read here.
    return form.m_return_value();
}

}  // namespace vorn::grids
