#include "shell/maintenance/data_archive.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::shell {

QStringList dataFolderLocks() {
    const QString c = QString::fromLatin1(db::kContainerName);
    return {c + QStringLiteral(".lock"), c + QStringLiteral(".queue"), c + QStringLiteral(".rows")};
}

DataArchiveResult archiveDataFolder(db::Database& db, const QString& target) {
    DataArchiveResult r;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        r.error = QStringLiteral("%1: папка не найдена").arg(QDir::toNativeSeparators(folder));
        return r;
    }
    // The snapshot lies beside the archive, on the disk that has room for it, and goes with
    // this scope.
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral(".snapshot-XXXXXX")));
    if (!scratch.isValid()) {
        r.error =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), scratch.errorString());
        return r;
    }
    const QString container = QString::fromLatin1(db::kContainerName) + QStringLiteral(".db");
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
    archive::AddOptions options;
    // The snapshot is whole by itself: the engine's journal beside the container is not.
    options.skip = dataFolderLocks() << container + QStringLiteral("-journal");
    // An archive written into the data folder itself does not take itself in.
    const QDir data(db.folder());
    for (const QString& own : {scratch.path(), target, target + QStringLiteral(".part")}) {
        const QString rel = data.relativeFilePath(QFileInfo(own).absoluteFilePath());
        if (!rel.startsWith(QLatin1String(".."))) {
            options.skip << rel;
        }
    }
    options.substitutes.insert(container, snapshot);
    const auto written = archive::addFolder(target, db.folder(), options);
    if (!written.ok) {
        r.error = written.error;
        return r;
    }
    r.outcome = DataArchiveResult::Outcome::Made;
    return r;
}

}  // namespace vorn::shell
