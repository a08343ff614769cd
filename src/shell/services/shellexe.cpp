#include "shell/services/shellexe.h"

#include "platform/paths.h"
#include "platform/shell/desktop.h"

#include <QFileInfo>
#include <QProcess>

namespace vorn::shell {

int shellexe(const QString& file, const QString& workingFolder, const QString& verb,
             const QString& parameters) {
    if (file.isEmpty()) {
        return -1;
    }
    const QString name = file.trimmed();
    const QString folder = workingFolder.trimmed();
    const QString params = parameters.trimmed();
    const QString action = verb.trimmed().isEmpty() ? QStringLiteral("Open") : verb.trimmed();
    if (action.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0 &&
        action.compare(QLatin1String("explore"), Qt::CaseInsensitive) != 0) {
        return kShellNoAssociation;
    }
    const QString dir = folder.isEmpty() ? QString() : paths::local(folder);
    // A stored name may be relative to the working folder, as the shell takes it.
    const QString path = paths::local(name, dir.isEmpty() ? paths::programFolder() : dir);
    const QFileInfo info(path);
    QString program;
    if (info.isFile() && info.isExecutable()) {
        program = info.absoluteFilePath();
    } else if (!info.exists()) {
        program = desktop::findProgram(name);
    }
    if (!program.isEmpty()) {
        return desktop::startDetached(program, QProcess::splitCommand(params), dir)
                   ? kShellDone
                   : kShellFileNotFound;
    }
    if (!info.exists()) {
        return kShellFileNotFound;
    }
    return desktop::openWithDefault(info.absoluteFilePath()) ? kShellDone : kShellNoAssociation;
}

}  // namespace vorn::shell
