#pragma once

// The data folder as an archive, the one form that the backup of the administration window
// and the daily autosave both write, and the start-up and the administration window restore.

#include <QString>
#include <QStringList>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

// The files of a data folder that belong to the programs that have it open, not to the data:
// the presence lock, the writers' queue and the row locks. An archive leaves them out, so that
// a restored folder starts with none.
QStringList dataFolderLocks();

struct DataArchiveResult {
    enum class Outcome { Made, DatabaseBusy, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;  // for the user, with the file's name
    bool ok() const { return outcome == Outcome::Made; }
};

// Writes the data folder of `db` into the zip archive `target`: the container as one
// consistent snapshot taken while no other program has the database open (held here only for
// the snapshot when the caller does not hold it already), the folder's other files as they
// are. The archive takes its name only when whole: an earlier file of that name stays as it was
// until then, and stays after a failure.
DataArchiveResult archiveDataFolder(db::Database& db, const QString& target);

}  // namespace vorn::shell
