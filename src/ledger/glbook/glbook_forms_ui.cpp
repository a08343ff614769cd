#include "ledger/glbook/glbook_forms_ui.h"

#include "ledger/glbook/form_glbook_new_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"

namespace vorn::ledger {

void registerGlbookForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                         const std::function<int(QDialog&)>& execDialog,
                         shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                         const grids::RecordEditForms* editForms) {
    const QString name = QStringLiteral("form_glbook_new");
    if (!shell::hasOrgRefresh(name)) {
        shell::addOrgRefresh(name, [](QWidget* w) {
            if (auto* window = qobject_cast<GlbookWindow*>(w)) {
                window->orgrefresh();
            }
        });
    }
    forms.add(
        name, [&session, &parent, execDialog, &menuLock, marking, editForms](const QVariantList&) {
            auto form = std::make_unique<form_glbook_new>(session, menuLock);
            if (!form->Init()) {
                return;
            }
            auto* window =
                new GlbookWindow(std::move(form), session, marking, editForms, execDialog, &parent);
            window->setObjectName(QStringLiteral("form_glbook_new"));
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setWindowFlag(Qt::Window);
            window->show();
        });
}

}  // namespace vorn::ledger
