#pragma once

// The refund requests written as Treasury exchange files of kind ZV, versions 1.0 to 29.0:
// one request per file, its budget line, its basis and refunded payment where the request
// keeps them, and its recipient.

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

// Puts the six writers of the register ("import_zv_1_0" to "import_zv_140101") on the object.
void registerRefundWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org);

// Writes the request of `key` in `version`. False when the key is not a number (nothing
// opened or shown), the version is none of ZV's, or the file cannot be opened; true
// otherwise, also when no request has the key.
bool writeRefundRequest(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                        const shell::XValue& key, const shell::XValue& perAccount,
                        const QString& version);

}  // namespace vorn::treasury
