/*
 * Gives one exchange object its writers by handing it, with the database and the organisation, to
 * six registration functions in turn.
 */
#include "treasury/docfiles/document_writers.h"

#include "shell/services/cls_org.h"
#include "treasury/cardrequests/card_request_files.h"
#include "treasury/docfiles/request_files.h"
#include "treasury/notices/notice_files.h"
#include "treasury/refunds/refund_files.h"
#include "treasury/schedules/schedule_files.h"
#include "treasury/statements/statement_files.h"

namespace vorn::treasury {

void installDocumentWriters(m_class_fk_import& object, db::Database& db, shell::cls_Org& org,
                            shell::PublicVars& vars) {
    // The request writers alone also take the public variables, so those must already be filled as
    // far as these writers need them.
    installRequestWriters(object, db, org, vars);
    registerScheduleFileWriters(object, db, org);
    registerNoticeFileWriters(object, db, org);
    registerRefundWriters(object, db, org);
    registerStatementWriters(object, db, org);
    registerCardRequestWriters(object, db, org);
}

}  // namespace vorn::treasury
