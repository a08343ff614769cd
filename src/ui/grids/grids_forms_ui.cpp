#include "ui/grids/grids_forms_ui.h"

#include "shell/app/forms.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/prog_browtable_ui.h"

namespace vorn::grids {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("prog_browtable"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  prog_browtable(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_spr_grid"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // The menu's small reference tables; the result is not used.
                  const auto params = SprGridParams::fromArgs(args);
                  if (!params) {
                      return;
                  }
                  form_spr_grid form(session, *params);
                  SprGridDialog dialog(form, session, &parent);
                  dialog.execDialog = execDialog;
                  execDialog(dialog);
              });
}

}  // namespace vorn::grids
