#include "admin/codesearch/codesearch_forms_ui.h"

#include "admin/codesearch/form_findkod_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/record_edit_forms.h"

namespace vorn::admin {

void registerCodeSearchForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                             const std::function<int(QDialog&)>& execDialog,
                             grids::RecordEditForms* editForms) {
    forms.add(QStringLiteral("form_findkod"), [&session, &parent, execDialog,
                                               editForms](const QVariantList&) {
        auto form = std::make_unique<form_findkod>(session);
        if (!form->Init()) {
            return;
        }
        form->openDocument = [editForms](std::int64_t counter) -> std::optional<std::int64_t> {
            if (!editForms || !editForms->has(QStringLiteral("form_enteroper"))) {
                return std::nullopt;
            }
            const shell::XValue back = editForms->open(
                QStringLiteral("form_enteroper"), {shell::XValue(static_cast<long long>(counter)),
                                                   shell::XValue(QStringLiteral("E"))});
            if (!back.isNumber()) {
                return std::nullopt;
            }
            return std::int64_t(back.number());
        };
        FindKodWindow window(std::move(form), session, &parent);
        execDialog(window);
    });
}

}  // namespace vorn::admin
