#include "shell/maintenance/autosave.h"

#include "shell/maintenance/data_archive.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/public_vars.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::shell {
namespace {

QString withoutSeparator(QString path) {
    while (path.size() > 1 &&
           (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
    }
    return path;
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
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return AutosaveResult::Failed;
    }
    switch (archiveDataFolder(db, target).outcome) {
        case DataArchiveResult::Outcome::Made:
            return AutosaveResult::Made;
        case DataArchiveResult::Outcome::DatabaseBusy:
            return AutosaveResult::DatabaseBusy;
        case DataArchiveResult::Outcome::Failed:
            break;
    }
    return AutosaveResult::Failed;
}

}  // namespace vorn::shell
