#pragma once

// The data folder as an archive, the one form that the backup of the administration window
// and the daily autosave both write, and the start-up and the administration window restore.

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

// The files of a data folder that belong to the programs that have it open, not to the data:
// the presence lock, the writers' queue and the row locks. An archive leaves them out, so that
// a restored folder starts with none.
QStringList dataFolderLocks();

// Where the snapshot of the database lies while its archive is written: a folder of the run
// under save\ of the program folder, named by this prefix.
QString snapshotParent();
inline constexpr const char* kSnapshotPrefix = ".snapshot-";
// The snapshots that killed runs left, removed.
void clearLeftSnapshots();

struct DataArchiveOptions {
    // The archive is read back whole before it takes its name (the backup, which clears what
    // it holds).
    bool readBack = false;
    // Told "snapshot" once the snapshot is taken, before the archive is written.
    std::function<void(const char* step)> onStep;
};

struct DataArchiveResult {
    enum class Outcome { Made, DatabaseBusy, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;      // for the user, with the file's name
    QStringList files;  // the files that the archive holds, relative to the data folder
    bool ok() const { return outcome == Outcome::Made; }
};

// Writes the data folder of `db` into the zip archive `target`: the container as one
// consistent snapshot taken while no other program has the database open (held here only for
// the snapshot when the caller does not hold it already), the folder's other files as they
// are. The archive takes its name only when whole: an earlier file of that name stays as it was
// until then, and stays after a failure.
DataArchiveResult archiveDataFolder(db::Database& db, const QString& target,
                                    const DataArchiveOptions& options = {});

}  // namespace vorn::shell
