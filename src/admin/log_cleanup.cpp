#include "admin/log_cleanup.h"

#include "platform/db/database.h"

#include <QDate>

namespace vorn::admin {

bool deleteLogsBeforeYear(db::Database& db, int year) {
    // The documents of the working year and later, in every organisation: a date is text
    // 'YYYY-MM-DD', and an empty one lies in no year.
    const QString kept = QStringLiteral("SELECT counter FROM documents WHERE datdok >= ?");
    const db::Value from = QDate(year, 1, 1).toString(Qt::ISODate);
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    for (const char* table : {"log_documents", "log_documents_dop", "log_dvimat", "log_operab"}) {
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE counter NOT IN (%2)")
                         .arg(QLatin1String(table), kept),
                     {from})) {
            return false;
        }
    }
    return db.exec(
               u"DELETE FROM log_main_file WHERE log_id NOT IN (SELECT log_id FROM "
               u"log_documents)") &&
           t.commit();
}

}  // namespace vorn::admin
