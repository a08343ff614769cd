#include "ledger/ledger_forms_ui.h"

#include "ledger/form_dvi_on_sch_ui.h"
#include "ledger/form_ostatb_perenos_ui.h"
#include "ledger/form_ostatb_ui.h"
#include "ledger/form_vedoper_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"

#include <QScreen>

namespace vorn::ledger {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog, shell::Blokirovka& menuLock,
                   controls::MarkingDialogs* marking) {
    if (!shell::hasOrgRefresh(QStringLiteral("form_ostatb"))) {
        shell::addOrgRefresh(QStringLiteral("form_ostatb"), [](QWidget* w) {
            if (auto* window = qobject_cast<BalanceWindow*>(w)) {
                window->orgrefresh();
            }
        });
    }
    auto perenos = [&session, execDialog, marking](QWidget* over) {
        form_ostatb_perenos form(session);
        form.Init();
        PerenosDialog dialog(form, session, marking, over);
        execDialog(dialog);
    };
    registerStatementForms(forms, session, parent, menuLock, marking);
    forms.add(QStringLiteral("form_dvi_on_sch"), [&session, &parent, marking](const QVariantList&) {
        auto* window = new DviOnSchWindow(session, marking, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        if (const QScreen* screen = parent.screen()) {
            window->setGeometry(screen->availableGeometry().adjusted(8, 6, -18, -34));
        }
        window->show();
    });
    forms.add(QStringLiteral("form_ostatb_perenos"),
              [&parent, perenos](const QVariantList&) { perenos(&parent); });
    forms.add(QStringLiteral("form_ostatb"),
              [&session, &parent, execDialog, &menuLock, perenos, marking](const QVariantList&) {
                  auto form = std::make_unique<form_ostatb>(session, menuLock);
                  if (!form->Init()) {
                      return;
                  }
                  auto* window = new BalanceWindow(std::move(form), session, &parent);
                  window->execDialog = execDialog;
                  window->setMarking(marking);
                  window->form().openPerenos = [window, perenos] { perenos(window); };
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->setWindowFlag(Qt::Window);
                  if (const QScreen* screen = parent.screen()) {
                      // Nearly the whole screen.
                      window->setGeometry(screen->availableGeometry().adjusted(16, 16, -16, -16));
                  }
                  window->show();
              });
}

}  // namespace vorn::ledger
