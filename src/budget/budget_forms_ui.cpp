#include "budget/budget_forms_ui.h"

#include "budget/plan/form_budb_ui.h"
#include "budget/plan/form_ostat_transfert_ui.h"
#include "budget/planreports/plan_print_documents.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QScreen>

namespace vorn::budget {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   controls::MarkingDialogs* marking) {
    shell::addWindowRefresh<PlanWindow>(QStringLiteral("form_budb"));
    if (!shell::hasOrgRefresh(QStringLiteral("form_ostat_transfert"))) {
        shell::addOrgRefresh(QStringLiteral("form_ostat_transfert"), [](QWidget* w) {
            if (auto* window = qobject_cast<TransferWindow*>(w)) {
                window->load_table();
            }
        });
    }
    forms.add(QStringLiteral("form_budb"),
              [&forms, &session, &parent, execDialog, marking](const QVariantList& args) {
                  const bool limits = args.size() > 1 && !args.value(1).toString().isEmpty() &&
                                      args.value(1).toString() != QLatin1String("false");
                  form_budb form(session, args.value(0).toString(), limits);
                  if (!form.Init()) {
                      return;
                  }
                  PlanWindow window(form, session, &forms, &parent, marking);
                  window.execDialog = execDialog;
                  if (const QScreen* screen = parent.screen()) {
                      window.setGeometry(screen->availableGeometry());
                  }
                  window.setWindowState(Qt::WindowMaximized);
                  execDialog(window);
                  form.Destroy();
              });
    // The plan print forms: the list of the group's plan reports, the chosen one printed.
    forms.add(QStringLiteral("form_print_documents"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  const auto group = form_print_documents::groupOf(args.value(0).toInt());
                  if (!group) {
                      return;
                  }
                  form_print_documents form(
                      session, *group,
                      [&parent, execDialog, group](grids::form_select_any_arr& list) {
                          grids::SelectAnyArrDialog dialog(list, &parent);
                          dialog.setWindowTitle(form_print_documents::caption(*group));
                          execDialog(dialog);
                          return list.result;
                      },
                      planOutputPlace(session));
                  form.run();
              });
    forms.add(QStringLiteral("form_ostat_transfert"),
              [&session, &parent, marking](const QVariantList&) {
                  auto form = std::make_unique<form_ostat_transfert>(session);
                  form->Init();
                  auto* window = new TransferWindow(std::move(form), session, &parent, marking);
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->setWindowFlag(Qt::Window);
                  window->show();
              });
}

}  // namespace vorn::budget
