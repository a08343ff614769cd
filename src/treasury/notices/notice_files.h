#pragma once

// A notice on clarifying payments written as the Treasury's exchange file of kind UF: the
// header lines, the notice's line, a line for each clarified document and, grouped by
// document, the lines of their new details. One algorithm serves every version; the versions
// differ in their record layouts and in the few switches of the writer table.

#include "shell/services/xvalue.h"

#include <QString>
#include <QStringList>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class OrgParameters;
}

namespace vorn::treasury {

class m_class_fk_import;

// Registers the writers of the UF versions with the exchange object under the names of the
// file register; they read the notices from `db` and the switches from `parameters`.
void registerNoticeFileWriters(m_class_fk_import& file, db::Database& db,
                               shell::OrgParameters& parameters);

// One notice by the writer named. `perAccount` true takes the header values of the notice's
// finance-body account. False, with the error recorded in the object, for a key that is not a
// number above 0 or (with `perAccount`) names no notice, and when the file could not be
// created; true otherwise.
bool writeNoticeFile(m_class_fk_import& file, db::Database& db, shell::OrgParameters& parameters,
                     const QString& writer, const shell::XValue& key,
                     const shell::XValue& perAccount);

// The fields of the layout a writer writes that it fills no value for, as "TAG.FIELD"; empty
// when it knows them all.
QStringList noticeFieldsUnknown(const QString& writer);

}  // namespace vorn::treasury
