#include "reporting/reporting_forms_ui.h"

#include "reporting/form_call_vesko_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"

#include <QScreen>

namespace vorn::reporting {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   shell::Blokirovka& menuLock, controls::MarkingDialogs* marking) {
    shell::addWindowRefresh<CallVeskoWindow>(QStringLiteral("form_call_vesko"));
    forms.add(QStringLiteral("form_call_vesko"), [&session, &parent, &menuLock,
                                                  marking](const QVariantList&) {
        // One window of its kind: another choice of the menu brings it forward.
        if (auto* open = parent.findChild<CallVeskoWindow*>(QStringLiteral("form_call_vesko"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto form = std::make_unique<form_call_vesko>(session, menuLock);
        auto* window = new CallVeskoWindow(std::move(form), session, marking, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Centred on the screen.
        QRect g = window->frameGeometry();
        if (const QScreen* screen = parent.screen()) {
            g.moveCenter(screen->availableGeometry().center());
        }
        window->move(g.topLeft());
        window->show();
    });
}

}  // namespace vorn::reporting
