/*
 * Answers a lookup request by building a form from it, running a dialog over that form and
 * returning what the form then holds.
 */
#include "ui/grids/record_lookup_window_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_any.h"
#include "ui/grids/form_spr_grid_any_ui.h"

namespace vorn::grids {

RecordLookupWindow::RecordLookupWindow(shell::Session& session, QWidget* parent,
                                       const RecordEditForms* editForms,
                                       std::function<int(QDialog&)> execDialog)
    : session_(session),
      parent_(parent),
      editForms_(editForms),
      execDialog_(std::move(execDialog)) {}

std::optional<db::Value> RecordLookupWindow::choose(const controls::RecordLookupRequest& request) {
    // The form comes first so that it outlives the dialog built over it.
    form_spr_grid_any form(session_, SprGridAnyParams::fromRequest(request));
    SprGridAnyDialog dialog(form, session_, editForms_, parent_);
    dialog.execDialog = execDialog_;
    // The combo needs both a form with a group and a factory set by the owner, and it is put in
    // before the dialog runs.
    if (form.hasGroup() && makeGroupCombo) {
        dialog.setGroupCombo(makeGroupCombo(dialog));
    }
    execDialog_(dialog);
    // The executor's result is ignored; the form's return value alone tells what was chosen.
    return form.m_return_value();
}

}  // namespace vorn::grids
