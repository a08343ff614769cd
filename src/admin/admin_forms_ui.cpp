#include "admin/admin_forms_ui.h"

#include "admin/addons/form_add_ons_ui.h"
#include "admin/checks/checks_result_ui.h"
#include "admin/corrections/corrections_buttons.h"
#include "admin/corrections/form_changekods_ui.h"
#include "admin/form_admin_ui.h"
#include "admin/form_logs_view_ui.h"
#include "admin/updates/update_buttons.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_any_ui.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace vorn::admin {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog, shell::Blokirovka& menuLock,
                   std::function<void(int)> refreshOrg) {
    forms.add(QStringLiteral("form_logs_view"),
              [&session, &parent, execDialog](const QVariantList&) {
                  auto form = std::make_unique<form_logs_view>(session.database());
                  if (!form->Init()) {
                      return;
                  }
                  LogsViewWindow window(std::move(form), session.database(), &parent);
                  execDialog(window);
              });
    forms.add(QStringLiteral("form_admin"),
              [&session, &parent, execDialog, &forms, &menuLock, refreshOrg](const QVariantList&) {
                  auto form = std::make_unique<form_admin>(session, menuLock);
                  form_admin& f = *form;
                  auto* window = new AdminWindow(std::move(form), forms, &parent);
                  QPointer<AdminWindow> self(window);
                  f.sprGridAny = [&session, self, execDialog](const grids::SprGridAnyParams& p) {
                      grids::form_spr_grid_any grid(session, p);
                      grids::SprGridAnyDialog dialog(grid, session, nullptr, self);
                      dialog.execDialog = execDialog;
                      execDialog(dialog);
                  };
                  f.showChecksResult = [&session, self, execDialog](const ChecksResult& r) {
                      ChecksResultWindow window(session.database(), r, self);
                      execDialog(window);
                  };
                  f.openLogsView = [&forms] { forms.open(QStringLiteral("form_logs_view")); };
                  if (refreshOrg) {
                      f.refreshOrganisations = [refreshOrg, &session] {
                          refreshOrg(session.pub.m_kodorg);
                      };
                  }
                  f.closeOtherWindows = [self, &parent] {
                      // Every window but the main one and this: their cursors go with them.
                      for (QWidget* w : QApplication::topLevelWidgets()) {
                          if (w != self.data() && w != &parent && w->isWindow() && w->isVisible()) {
                              w->close();
                          }
                      }
                  };
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->show();
                  window->raise();
              });
    forms.add(QStringLiteral("form_add_ons"), [&session, &parent, &menuLock](const QVariantList&) {
        auto* window = new addons::AddOnsWindow(
            std::make_unique<addons::form_add_ons>(session, menuLock), &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->raise();
    });
    updates::registerButtons(forms, session);
    corrections::registerChangeKods(forms, session, parent, execDialog);
    // The split shows its check tables in the Checks' read-only window, waiting on each.
    corrections::registerButtons(forms, session,
                                 [&session, &parent, execDialog](const ChecksResult& r) {
                                     ChecksResultWindow window(session.database(), r, &parent);
                                     execDialog(window);
                                 });
}

}  // namespace vorn::admin
