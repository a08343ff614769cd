#pragma once

#include "platform/db/database.h"
#include "platform/dbf/dbf.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {

// The workstation's own settings, the free table table_local_settings.dbf in the program
// folder: varname, varvalue, vardefault, varother. Each call opens the file anew, and every
// failure goes to the error handler that the calling form has installed, as the database's
// own failures do.
namespace local_settings {

inline const QString kFileName = QStringLiteral("table_local_settings.dbf");

QString path();
const std::vector<dbf::Field>& layout();

// Opens the table, first making it with its one row "path_to_db" = "dat\" (the default
// database folder) when the file is missing. Nothing on failure, with *error filled.
std::unique_ptr<dbf::Table> open(bool writable, dbf::Error* error);

// Where the failures of the table go; an empty one lets them pass unreported.
using Reporter = std::function<void(const dbf::Error&)>;
// To the database's installed error handler, as a failed statement would.
Reporter reporterFor(db::Database& db);

// The table opened for one operation on one of its columns.
class Access {
public:
    // The column by name; an empty name stands for varvalue. Check ok() before use.
    Access(const Reporter& report, const QString& column, bool writable);
    bool ok() const { return table_ != nullptr; }

    // The records not marked deleted, in file order, as (name, value of the column) pairs;
    // the value of a logical column as ".T." or ".F.", of a date as short date text.
    std::optional<std::vector<std::pair<QString, QString>>> rows();
    // Writes the value into the column of every record whose name `matches` accepts.
    // Nothing when a write failed; else how many records were written.
    std::optional<int> update(const std::function<bool(const QString&)>& matches,
                              const QString& value);
    // Adds a record with the name and the value in the column, the rest left empty (and
    // vardefault false).
    bool append(const QString& name, const QString& value);

private:
    bool failed(const dbf::Error& e);

    Reporter report_;
    std::unique_ptr<dbf::Table> table_;
    int nameField_ = -1;
    int valueField_ = -1;
};

}  // namespace local_settings
}  // namespace vorn::shell
