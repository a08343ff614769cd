#include "admin/corrections/parentalfee_clearing.h"

#include "admin/bulk_change.h"
#include "admin/corrections/corrections_run.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::admin::corrections {
namespace {

const QString kServiceDate = QStringLiteral("rp_clear_date");
const QString kWarning = QStringLiteral("Предупреждение...");

bool yes(ui::Ui& ui, const QString& text, const QString& caption) {
    return ui.messageBox(text, ui::kYesNo + ui::kIconExclamation + ui::kDefault2, caption) ==
           ui::kAnswerYes;
}

}  // namespace

QDate clearingServiceDate(shell::Session& session) {
    const QString stored =
        session.oadm.SelectParameter(kServiceDate, {}, {}, QStringLiteral("01.01.2000")).trimmed();
    const QDate d = QDate::fromString(stored, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : QDate(2000, 1, 1);
}

bool clearingOffered(shell::Session& session) {
    return session.odate.GetDate() == clearingServiceDate(session);
}

std::optional<ClearingChoice> askClearing(ui::Ui& ui) {
    if (!yes(ui,
             QStringLiteral("Вы уверены что хотите \rОЧИСТИТЬ Базу родительской платы"),
             QStringLiteral(" Информация"))) {
        return std::nullopt;
    }
    ClearingChoice c;
    c.registrations = yes(ui, QStringLiteral("Удалить детей из групп ?"), kWarning);
    if (c.registrations) {
        c.children = yes(ui, QStringLiteral("Удалить детей ?"), kWarning);
        c.groups = yes(ui, QStringLiteral("Удалить группы ?"), kWarning);
    }
    return c;
}

std::vector<QString> clearedTables(const ClearingChoice& choice) {
    std::vector<QString> tables = {
        QStringLiteral("RP_Nachisl"), QStringLiteral("RP_NachislList"),
        QStringLiteral("RP_Posech"),  QStringLiteral("RP_PosechList"),
        QStringLiteral("RP_Transfer"), QStringLiteral("RP_Viplate"),
        QStringLiteral("RP_ViplateList")};
    if (choice.registrations) {
        tables.push_back(QStringLiteral("RP_Uchet"));
        if (choice.children) {
            tables.push_back(QStringLiteral("RP_Deti"));
        }
        if (choice.groups) {
            tables.push_back(QStringLiteral("RP_Grup"));
        }
    }
    return tables;
}

bool runParentalFeeClearing(shell::Session& session) {
    const std::optional<ClearingChoice> choice = askClearing(session.ui());
    if (!choice) {
        return false;
    }
    return runGuarded(
        session,
        [&](BulkChange&) {
            db::Database& db = session.database();
            for (const QString& table : clearedTables(*choice)) {
                // The names are this list's own, never typed.
                if (db.tableExists(table) && !db.exec(QStringLiteral("DELETE FROM %1").arg(table))) {
                    return Work::Failed;
                }
            }
            return Work::Done;
        },
        QStringLiteral("База родительской платы очищена"));
}

}  // namespace vorn::admin::corrections
