#include "admin/updates/update_buttons.h"

#include "admin/updates/code_update.h"
#include "platform/paths.h"
#include "shell/app/forms.h"

namespace vorn::admin::updates {

void registerButtons(shell::FormRegistry& forms, shell::Session& session) {
    forms.add(QStringLiteral("form_admin.cmdCodeUpdate"), [&session](const QVariantList&) {
        runCodeUpdate(session, paths::local(QStringLiteral("update\\")));
    });
}

}  // namespace vorn::admin::updates
