#pragma once

// The card cash requests written as Treasury exchange files of kind ZN: one request, with its
// lines, per file, in every version the register lists. One algorithm serves them all; the
// versions differ in their record layouts and in whether a line's budget code is cut.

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

// Puts the four writers of the register ("import_zn_120101" to "import_zn_190101") on the
// exchange object, reading the requests from `db` and the signatures and notes through `org`.
void registerCardRequestWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org);

// Writes the request of `key` in `version` ("8.0" … "28.0"). `perAccount` true takes the
// header values and signatures of the request's personal account where one is kept for it.
// False when the version is none of ZN's or the file cannot be opened; true otherwise, also
// when no request has the key (the report then deletes the empty file).
bool writeCardRequest(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                      const shell::XValue& key, const shell::XValue& perAccount,
                      const QString& version);

}  // namespace vorn::treasury
