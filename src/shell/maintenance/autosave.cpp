#include "shell/maintenance/autosave.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/public_vars.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::shell {
namespace {

QString withoutSeparator(QString path) {
    while (path.size() > 1 &&
           (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
    }
    return path;
}

// The data folder's files beside the container, copied as they are.
bool copyFolder(const QString& from, const QString& to, const QStringList& skip) {
    QDir src(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        const QFileInfo info(path);
        if (skip.contains(rel) || info.isSymLink()) {
            continue;
        }
        const QString dest = QDir(to).filePath(rel);
        if (info.isDir()) {
            if (!QDir().mkpath(dest)) {
                return false;
            }
        } else if (!QDir().mkpath(QFileInfo(dest).absolutePath()) || !QFile::copy(path, dest)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString autosaveName(const QDate& day) {
    return QStringLiteral("day ") + day.toString(QStringLiteral("yyyy.MM.dd")) +
           QStringLiteral(".zip");
}

QString autosaveRoot(const QString& pathToAutosave, const QString& pathdat) {
    const QString setting = pathToAutosave.trimmed();
    if (!setting.isEmpty()) {
        return QDir(paths::local(setting)).filePath(QStringLiteral("days"));
    }
    if (withoutSeparator(pathdat.trimmed()).compare(QLatin1String("dat"), Qt::CaseInsensitive) ==
        0) {
        return paths::local(QStringLiteral("save\\days"));
    }
    // The parent of the data folder, whatever the length of its name.
    const QString data = withoutSeparator(paths::local(pathdat.trimmed()));
    return QDir(QFileInfo(data).absolutePath()).filePath(QStringLiteral("save/days"));
}

QString autosavePath(const QString& pathToAutosave, const QString& pathdat, const QDate& day) {
    return QDir(autosaveRoot(pathToAutosave, pathdat))
        .filePath(QString::number(day.year()) + QLatin1Char('/') + autosaveName(day));
}

AutosaveResult makeDailyAutosave(db::Database& db, const PublicVars& vars, AdmParameters& adm,
                                 const QDate& today) {
    QDir().mkpath(paths::local(QStringLiteral("save\\days\\")) + QString::number(today.year()));
    const QString setting = adm.SelectParameter(QStringLiteral("path_to_autosave"), {}, {}, {});
    const QString target = autosavePath(setting, vars.m_pathdat, today);
    if (QFileInfo::exists(target)) {
        return AutosaveResult::AlreadyMade;
    }
    QTemporaryDir snapshot;
    const QString data = withoutSeparator(paths::local(vars.m_pathdat));
    const QString copy = snapshot.filePath(QFileInfo(data).fileName());
    const QString container = QString::fromLatin1(db::kContainerName);
    bool ok = false;
    {
        // The database is needed alone only while its snapshot is taken; the files beside
        // it are copied in shared use.
        db::ExclusiveUse alone(db);
        if (!alone) {
            return AutosaveResult::DatabaseBusy;
        }
        ok = snapshot.isValid() && QDir().mkpath(copy) &&
             db.backupTo(QDir(copy).filePath(container + QStringLiteral(".db")));
    }
    ok = ok && copyFolder(data, copy,
                          {container + QStringLiteral(".db"), container + QStringLiteral(".lock"),
                           container + QStringLiteral(".db-journal"),
                           container + QStringLiteral(".queue")});
    if (!ok || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        return AutosaveResult::Failed;
    }
    return archive::addFolder(target, copy).ok ? AutosaveResult::Made : AutosaveResult::Failed;
}

}  // namespace vorn::shell
