// The steps of the Checks that keep the reference books of the working year free of
// duplicates: of each code the first stored row stays.

#include "admin/checks/checks_routine.h"
#include "platform/db/database.h"
#include "shell/services/session.h"

namespace vorn::admin {
namespace {

// Deletes every row of the working year but the first stored one of each code; trailing
// blanks do not make two codes differ.
void keepFirst(db::Database& db, const QString& table, const QString& code, int year) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE fl_year = ? AND rowid NOT IN (SELECT min(rowid) "
                           "FROM %1 WHERE fl_year = ? GROUP BY %2)")
                .arg(db::Database::quoteName(table), code),
            {year, year});
}

}  // namespace

void ChecksRoutine::dropDuplicateTargetArticles() {
    keepFirst(session_.database(), QStringLiteral("tsp12"), QStringLiteral("rtrim(cstat)"),
              session_.pub.m_year);
}

void ChecksRoutine::dropDuplicateAccounts() {
    keepFirst(session_.database(), QStringLiteral("schetab"), QStringLiteral("rtrim(sch)"),
              session_.pub.m_year);
}

void ChecksRoutine::dropDuplicateCorrespondences() {
    keepFirst(session_.database(), QStringLiteral("korschb"),
              QStringLiteral("rtrim(schd), rtrim(schk)"), session_.pub.m_year);
}

void ChecksRoutine::dropShortTargetArticles() {
    session_.database().exec(
        u"DELETE FROM tsp12 WHERE fl_year >= 2017 AND length(trim(cstat)) < 10");
}

}  // namespace vorn::admin
