#pragma once

#include "platform/dbf/dbf.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorn::shell {

struct PublicVars;

// The workstation's own settings, the free table table_local_settings.dbf in the program
// folder: varname, varvalue, vardefault, varother. Each call opens the file anew.
namespace local_settings {

inline const QString kFileName = QStringLiteral("table_local_settings.dbf");

QString path();
const std::vector<dbf::Field>& layout();

// Opens the table, first making it with its one row "path_to_db" = "dat\" (the default
// database folder) when the file is missing. Nothing on failure, with *error filled.
std::unique_ptr<dbf::Table> open(bool writable, dbf::Error* error);

// Hands a failure of the table to the error handler that the calling form has installed,
// as the database's own failures are.
void report(PublicVars& vars, const dbf::Error& error);

}  // namespace local_settings
}  // namespace vorn::shell
