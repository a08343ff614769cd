#pragma once

// The estimate assignment statements written as Treasury exchange files of kind SM, in the
// versions 2.0 and 6.0: one statement with its income, expenditure and source lines per file.

#include "shell/services/xvalue.h"

#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
}

namespace vorn::treasury {

class m_class_fk_import;

// Puts the two writers of the register ("import_sm_2_0", "import_sm_100701") on the object.
void registerStatementWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org);

// Writes the statement of `key` in `version` ("2.0" or "6.0"). False when the key is not a
// number (nothing opened or shown), the version is none of SM's, or the file cannot be
// opened; true otherwise, also when no statement has the key.
bool writeStatement(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                    const shell::XValue& key, const shell::XValue& perAccount,
                    const QString& version);

}  // namespace vorn::treasury
