#pragma once

// The writers of the cash-withdrawal request's exchange files (kind ZS) in the versions of
// the register, one algorithm for all of them: the versions differ in their record layouts,
// in which operations of a posting count, in the width of the budget code and in the order
// of the cheque and budget-line records.

#include "platform/db/fixed.h"

#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::treasury {

class m_class_fk_import;

// The budget code of a request's line: the chapter (the organisation's when the line has
// none), then the section, target article and expenditure kind, or `zeroRun` zeros for an
// extra-budgetary request, then the economic article. `cut` above 0 keeps that many
// characters.
QString requestBudgetCode(const QString& chapter, const QString& orgChapter, const QString& razdel,
                          const QString& statia, const QString& vid, const QString& eclass,
                          bool offBudget, int zeroRun, int cut = 0);

// Registers import_zs_1_0, import_zs_3_0, import_zs_100701, import_zs_120101 and
// import_zs_140101 with the object (every object with a database does so when it is made), reading
// the requests of `db` for the current organisation of `vars`, whose parameters and chapter `org`
// gives.
void installRequestWriters(m_class_fk_import& object, db::Database& db, shell::cls_Org& org,
                           shell::PublicVars& vars);

}  // namespace vorn::treasury
