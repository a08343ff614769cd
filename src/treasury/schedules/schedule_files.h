#pragma once

// A register of expense schedules written as the Treasury's exchange file of kind AP: the
// header lines, then for every schedule the register's line, the schedule's line and the lines
// of its enabled tables. One algorithm serves every version; the versions differ in their
// record layouts and in the few switches of the writer table.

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

// Registers the writers of the AP versions with the exchange object under the names of the
// file register; they read the registers from `db` and the switches from `parameters`.
void registerScheduleFileWriters(m_class_fk_import& file, db::Database& db,
                                 shell::OrgParameters& parameters);

// One register in the version (one the writer named serves; any other text, or none, its
// first). `fullFromTo` and `perAccount` are the save dialog's two check boxes; a value that is
// not logical counts as false. True once the file was written and the report shown, false
// when the file could not be created.
bool writeScheduleFile(m_class_fk_import& file, db::Database& db, shell::OrgParameters& parameters,
                       const QString& writer, const shell::XValue& key,
                       const shell::XValue& fullFromTo, const shell::XValue& perAccount,
                       const shell::XValue& version = {});

// The fields of a version's layout that the writer fills no value for, as "TAG.FIELD"; empty
// when it knows them all, as it must for every version it writes.
QStringList scheduleFieldsUnknown(const QString& version);

}  // namespace vorn::treasury
