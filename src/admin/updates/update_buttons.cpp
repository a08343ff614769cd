#include "admin/updates/update_buttons.h"

#include "admin/updates/code_update.h"
#include "admin/updates/income_codes.h"
#include "admin/updates/okof_move.h"
#include "platform/paths.h"
#include "shell/app/forms.h"

namespace vorn::admin::updates {

void registerButtons(shell::FormRegistry& forms, shell::Session& session) {
    forms.add(QStringLiteral("form_admin.cmdCodeUpdate"), [&session](const QVariantList&) {
        runCodeUpdate(session, paths::local(QStringLiteral("update\\")));
    });
    forms.add(QStringLiteral("form_admin.cmdCodeUpdateDoh"), [&session](const QVariantList&) {
        runIncomeUpdate(session, paths::local(QStringLiteral("update\\")));
    });
    forms.add(QStringLiteral("form_admin.Command14"),
              [&session](const QVariantList&) { OkofMove(session).run(); });
}

}  // namespace vorn::admin::updates
