#include "shell/maintenance/data_archive.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/run_folder.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::shell {

QStringList dataFolderLocks() {
    const QString c = QString::fromLatin1(db::kContainerName);
    return {c + QStringLiteral(".lock"), c + QStringLiteral(".queue"), c + QStringLiteral(".rows")};
}

QString snapshotParent() {
    return QDir(paths::programFolder()).filePath(QStringLiteral("save"));
}

void clearLeftSnapshots() {
    RunFolder::clearLeftBehind(snapshotParent(), QString::fromLatin1(kSnapshotPrefix));
}

DataArchiveResult archiveDataFolder(db::Database& db, const QString& target,
                                    const DataArchiveOptions& archiveOptions) {
    DataArchiveResult r;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        r.error = QStringLiteral("%1: папка не найдена").arg(QDir::toNativeSeparators(folder));
        return r;
    }
    // The finished archive takes the place of its name: named as the container or a file the
    // open database keeps beside it, it would put itself over the data it copies.
    const QString container = QString::fromLatin1(db::kContainerName) + QStringLiteral(".db");
    const QString dataFolder = QFileInfo(db.folder()).canonicalFilePath();
    if (!dataFolder.isEmpty() && QFileInfo(folder).canonicalFilePath() == dataFolder &&
        (QStringList(dataFolderLocks()) << container << container + QStringLiteral("-journal"))
            .contains(QFileInfo(target).fileName())) {
        r.error = QStringLiteral("%1: это файл базы данных, архив под этим именем не записать")
                      .arg(QDir::toNativeSeparators(target));
        return r;
    }
    // The snapshot is a whole copy of the database: it lies in a folder of this run that goes
    // with this scope, and that the next run clears when a kill left it.
    RunFolder scratch(snapshotParent(), QString::fromLatin1(kSnapshotPrefix));
    if (!scratch.isValid()) {
        r.error = QStringLiteral("%1: не удалось создать папку")
                      .arg(QDir::toNativeSeparators(snapshotParent()));
        return r;
    }
    const QString snapshot = scratch.filePath(container);
    {
        db::ExclusiveUse alone(db);
        if (!alone) {
            r.outcome = DataArchiveResult::Outcome::DatabaseBusy;
            return r;
        }
        if (!db.backupTo(snapshot)) {
            r.error = QStringLiteral("%1: не удалось снять копию базы данных")
                          .arg(QDir::toNativeSeparators(db.filePath()));
            return r;
        }
    }
    if (archiveOptions.onStep) {
        archiveOptions.onStep("snapshot");
    }
    archive::AddOptions options;
    options.readBack = archiveOptions.readBack;
    // The snapshot is whole by itself: the engine's journal beside the container is not.
    options.skip = dataFolderLocks() << container + QStringLiteral("-journal");
    // An archive written into the data folder itself does not take itself in.
    const QDir data(db.folder());
    for (const QString& own : {scratch.path(), target, target + QStringLiteral(".part")}) {
        const QString rel = data.relativeFilePath(QFileInfo(own).absoluteFilePath());
        // Outside the folder only where its first part is "..": a name of the folder's own may
        // begin with two points ("..копия.zip").
        if (rel != QLatin1String("..") && !rel.startsWith(QLatin1String("../"))) {
            options.skip << rel;
        }
    }
    options.substitutes.insert(container, snapshot);
    const auto written = archive::addFolder(target, db.folder(), options);
    if (!written.ok) {
        r.error = written.error;
        return r;
    }
    // The entries lie under the folder's own name.
    for (const QString& name : written.files) {
        r.files << name.mid(name.indexOf(QLatin1Char('/')) + 1);
    }
    r.outcome = DataArchiveResult::Outcome::Made;
    return r;
}

}  // namespace vorn::shell
