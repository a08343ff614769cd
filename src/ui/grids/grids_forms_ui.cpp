#include "ui/grids/grids_forms_ui.h"

#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/form_spravka_ui.h"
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
    // The help viewer stays open beside the forms until its user closes it.
    forms.add(QStringLiteral("form_spravka"), [&session, &parent](const QVariantList&) {
        auto* window = new form_spravka_window(
            form_spravka(session.pub.m_helpenabled, paths::programFolder()), &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::grids
