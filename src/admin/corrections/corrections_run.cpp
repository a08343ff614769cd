#include "admin/corrections/corrections_run.h"

#include "admin/bulk_change.h"
#include "admin/maintenance_frame.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::admin::corrections {

void tellFailure(shell::Session& session, int number, const QString& message) {
    session.ui().messageBox(QStringLiteral("error №: %1 message: %2 !!!").arg(number).arg(message),
                            ui::kIconStop, QStringLiteral(" Error !"));
}

bool runGuarded(shell::Session& session, const std::function<Work(BulkChange&)>& work,
                const QString& closing) {
    db::Database& db = session.database();
    BulkChange change(db, session.oerror, session.ui());
    if (!change) {
        return false;
    }
    Work result = Work::Failed;
    {
        // The failure is told once, below, after the transaction is given up.
        QuietFrame quiet(db, session.oerror);
        result = work(change);
    }
    if (result == Work::Done && change.commit(closing)) {
        return true;
    }
    const db::DbError failure = db.lastError();
    change.rollback();
    if (result != Work::Stopped) {
        tellFailure(session, failure.number, failure.message);
    }
    return false;
}

}  // namespace vorn::admin::corrections
