#include "shell/app/startup.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "shell/services/workstation_rows.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace vorn::shell {

const QStringList& workingFolders() {
    static const QStringList f = {QStringLiteral("save\\"),
                                  QStringLiteral("save\\auto\\"),
                                  QStringLiteral("save\\upnewver\\"),
                                  QStringLiteral("save\\days\\"),
                                  QStringLiteral("update\\"),
                                  QStringLiteral("dat\\"),
                                  QStringLiteral("dat\\tmp\\"),
                                  QStringLiteral("templates\\"),
                                  QStringLiteral("Выходные Формы\\"),
                                  QStringLiteral("util\\"),
                                  QStringLiteral("util\\TeamViewer\\"),
                                  QStringLiteral("in\\")};
    return f;
}

void makeWorkingFolders() {
    for (const QString& f : workingFolders()) {
        QDir().mkpath(paths::local(f));
    }
}

MachineNames splitMachineIdentification(const QString& identification) {
    static const QString sep = QStringLiteral(" # ");
    const qsizetype at = identification.indexOf(sep);
    if (at < 0) {
        return {identification, {}};
    }
    return {identification.left(at), identification.mid(at + sep.size())};
}

QString machineIdentification() {
    const auto env = QProcessEnvironment::systemEnvironment();
    QString user = env.value(QStringLiteral("USER"), env.value(QStringLiteral("LOGNAME")));
    if (user.isEmpty()) {
        // A session without a login shell still has an account.
        if (const passwd* pw = getpwuid(getuid())) {
            user = QString::fromLocal8Bit(pw->pw_name);
        }
    }
    return QSysInfo::machineHostName() + QStringLiteral(" # ") + user;
}

bool SingleInstance::acquire(const QString& programFolder) {
    lock_ = std::make_unique<QLockFile>(QDir(programFolder).filePath(kFileName));
    // Only a live copy holds it: the lock of a copy that crashed is taken over.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        return true;
    }
    // Only a copy that holds the file refuses this one; a folder where the file cannot be
    // made at all (read-only) runs without the test.
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !held;
}

bool progr_exit(db::Database& db, WorkstationRows& adm, ui::Ui& ui) {
    if (ui.messageBox(QStringLiteral("Завершить работу программы ?"),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                      QStringLiteral(" Выход")) != ui::kAnswerYes) {
        return false;
    }
    // From here on nothing stops the exit: failures are noted and passed over.
    ErrorHandlerScope quiet(db, db::ErrorHandler());
    // One COMMIT ends the transaction with all its savepoints. It waits for the other
    // workstations as long as any write does, once; when it still fails, what the open work
    // changed is rolled back and the user is told, so that the exit ends in bounded time.
    if (db.inTransaction() && !db.exec(u"COMMIT")) {
        if (db.inTransaction()) {
            db.exec(u"ROLLBACK");
        }
        ui.messageBox(QStringLiteral("Не удалось сохранить изменения незавершённой операции: "
                                     "база данных занята или недоступна.\n"
                                     "Эти изменения не сохранены."),
                      ui::kOk + ui::kIconExclamation, QStringLiteral(" Выход"));
    }
    adm.SessionOff();
    return true;
}

}  // namespace vorn::shell
