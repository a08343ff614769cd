#include "ledger/glbook/glbook_forms_ui.h"

#include "ledger/glbook/form_glbook_new_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

namespace vorn::ledger {

void registerGlbookForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                         const std::function<int(QDialog&)>& execDialog,
                         shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                         const grids::RecordEditForms* editForms) {
    const QString name = QStringLiteral("form_glbook_new");
    // A change of organisation or date only repaints the window, as every form without a
    // refresh of its own: the figures stay those of the last computation.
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
