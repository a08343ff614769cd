#pragma once

// Archives of folders: zip written, zip and RAR read. What an archive holds is outside
// input, so extraction takes regular files only and never writes outside its target.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorn::archive {

struct Result {
    bool ok = false;
    QString error;      // for the user, with the archive's name
    QStringList files;  // what was written, relative to the target, in archive order
};

// Writes a zip archive of `folder` with everything in it, the entries under the folder's
// own name ("dat/kestro-2011.db"), as the archiver adds a folder. The archive is written
// under a temporary name beside it and takes its name only when whole; a file of that
// name is replaced.
Result addFolder(const QString& archivePath, const QString& folder);

struct AddOptions {
    // Paths relative to the folder that are left out, a folder with all it holds.
    QStringList skip;
    // Entries whose bytes come from another file (relative path -> file): a consistent
    // copy taken of a file that the folder holds while it is in use.
    QHash<QString, QString> substitutes;
    // Before it takes its name the archive is read back whole, each file as long as it was
    // written; one that does not read back is not kept, and a file of that name stays.
    bool readBack = false;
};
Result addFolder(const QString& archivePath, const QString& folder, const AddOptions& options);

struct ExtractOptions {
    // With paths the archive's folders are made under the target; without, every file lands
    // directly in the target and a later file of the same name replaces an earlier one.
    bool keepPaths = true;
    // The bytes that extraction may write, counted as they are written: the sizes that an
    // archive declares are refused when they add up to more, but they may lie. What is
    // extracted is the archive of a data folder, a database and the few files beside it.
    // Its largest table, the postings, takes about half a kilobyte a row with its indexes,
    // so a large office posting 100 000 a year grows by some 150 MB a year with its
    // documents, and thirty years of it stay under 5 GB. 8 GB lets that through and stops an
    // archive that would fill the disk that other workstations keep their data on.
    qint64 maxTotalBytes = qint64(8) << 30;
    int maxEntries = 200000;
    // When set, an archive without a file of this name (in any folder, in any letter case)
    // is refused before anything is written: the archive of a folder that holds it.
    QString requiredFile;
    // When not empty, only the files of these names (in any folder, in any letter case) are
    // written; every other entry is checked with the rest and skipped. An archive that comes
    // from another database may carry anything besides the tables asked for.
    QStringList onlyFiles;
};

// Extracts a zip or RAR archive into `target` (made when missing). The whole archive is
// checked before anything is written: an entry that is a link or a device, an absolute
// path or one that climbs out with "..", more entries or declared bytes than the options
// allow, no required file, and the archive is refused with nothing written. A failure part way
// through removes the files written so far; callers that need all or nothing extract into a fresh
// folder.
Result extract(const QString& archivePath, const QString& target,
               const ExtractOptions& options = {});

// Every file of the archive read to its end, its checksum tested: each file's name as stored
// with its bytes; nothing, with *error set, when any of it does not read.
std::optional<QHash<QString, qint64>> readBack(const QString& archivePath,
                                               QString* error = nullptr);

// The names of the entries, as stored; empty with *error set when it cannot be read.
QStringList entries(const QString& archivePath, QString* error = nullptr);

}  // namespace vorn::archive
