#include "admin/data_restore.h"

#include "admin/admin_parameters.h"
#include "admin/exclusive_test.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/data_restore.h"
#include "shell/maintenance/start_check.h"
#include "shell/services/session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vorn::admin {
namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kFailed = QStringLiteral("При восстановлении произошла ошибка.");

}  // namespace

QString DataRestore::safetyArchive() {
    return shell::restoreSafetyArchive();
}

bool DataRestore::reopen() {
    // The reference names stay on the tables themselves: the cached copies belong to the
    // document editor alone, and copies made here would be read by every picker and check for
    // the rest of the session, blind to what the reference books change meanwhile.
    return session_.database().reopen();
}

QString DataRestore::cmdRestore(const QString& field) {
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    const QString pathdat = session_.pub.m_pathdat.trimmed();
    if (pathdat.startsWith(QLatin1String("\\\\")) || pathdat.startsWith(QLatin1String("//"))) {
        ui.messageBox(QStringLiteral("Восстанавливать Базу можно только с головной машины !"),
                      ui::kIconExclamation, kError);
        return field;
    }
    if (ui.messageBox(
            QStringLiteral(
                "Действительно восстановить Данные ???\r\rСтарые данные будут СТЕРТЫ !!!"),
            ui::kYesNo + ui::kIconExclamation + ui::kDefault2,
            QStringLiteral(" Предупреждение")) != ui::kAnswerYes) {
        return field;
    }
    {
        ExclusiveUseTest alone(db, session_.oerror, ui);
        if (!alone) {
            return field;
        }
    }
    const QString archive = field.trimmed();
    if (archive.isEmpty() || archive.endsWith(QLatin1Char('\\')) ||
        archive.endsWith(QLatin1Char('/'))) {
        ui.messageBox(QStringLiteral("выберите файл для восстановления"), ui::kIconExclamation,
                      kError);
        return field;
    }
    if (closeOtherWindows) {
        closeOtherWindows();
    }
    const QString folder = QDir::cleanPath(db.folder());
    // The connection steps out of the folder and the folder itself is held instead: the hold
    // follows the folder aside, so that nobody opens the former or the restored data until
    // the swap is over, and a container that fails to open is held all the same.
    session_.oadm.CloseSprCache();
    db.close();
    std::optional<db::ExclusiveFolderUse> hold(std::in_place, folder);
    if (!*hold) {
        // Another workstation came in between the test and the hold.
        ui.messageBox(kBusyText, ui::kIconExclamation, kError);
        hold.reset();
        reopen();
        return field;
    }
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    shell::DataFolderRestore restore(folder, when);
    restore.onStep = onStep;
    const QString safety = safetyArchive();
    // The safety archive of the last restore, picked to undo it, would be replaced by the
    // present data before it is read: it is read from a copy, which goes back in its place
    // unless the restore takes place.
    QString source = archive;
    const QString picked = QFileInfo(archive).canonicalFilePath();
    std::optional<shell::SafetyCopy> copy;
    if (!picked.isEmpty() && picked == QFileInfo(safety).canonicalFilePath()) {
        copy.emplace(picked, folder);
        source = copy->archive();
        if (!copy->isValid()) {
            ui.messageBox(QStringLiteral("Не удалось прочитать %1.\r\rДанные не восстановлены.")
                              .arg(QDir::toNativeSeparators(archive)),
                          ui::kIconStop, kError);
            hold.reset();
            reopen();
            return field;
        }
    }
    ui.waitWindow(QStringLiteral("Сохранение текущих данных ..."));
    const bool kept = QDir().mkpath(QFileInfo(safety).absolutePath()) && restore.keepSafety(safety);
    if (!kept) {
        ui.waitWindow(QString());
        ui.messageBox(
            QStringLiteral("Не удалось сохранить текущие данные в %1:\r%2\r\r"
                           "Данные не восстановлены.")
                .arg(QDir::toNativeSeparators(safety),
                     restore.error().isEmpty() ? QStringLiteral("папка недоступна для записи")
                                               : restore.error()),
            ui::kIconStop, kError);
        hold.reset();
        reopen();
        return field;
    }
    ui.waitWindow(QStringLiteral("Распаковка архива ..."));
    bool restored = restore.unpack(source) && restore.swapIn();
    QString failure = restore.error();
    if (restored) {
        if (reopen()) {
            // The copy goes while the swap's mark still stands, so that a start after a kill
            // never finds both a finished swap and a copy to put back.
            if (copy) {
                copy->drop();
            }
            restore.finish();
        } else {
            failure = db.lastError().message;
            restored = false;
            // Another workstation may have opened the restored folder meanwhile: what it
            // wrote stays, the former data being in the safety archive.
            if (db::ExclusiveFolderUse back(folder); back) {
                restore.undo();
            } else {
                if (copy) {
                    copy->drop();
                }
                restore.finish();
            }
        }
    }
    copy.reset();
    hold.reset();
    ui.waitWindow(QString());
    if (!db.isOpen()) {
        reopen();
    }
    if (restored) {
        ui.messageBox(QStringLiteral("Данные восстановлены."), ui::kIconInformation,
                      QStringLiteral(" Информация"));
    } else {
        ui.messageBox(failure.isEmpty() ? kFailed : kFailed + QStringLiteral("\r\r") + failure,
                      ui::kIconStop, kError);
    }
    const QString read = folderOf(archive);
    setExactParameter(db, kPathForReadDb, read);
    if (upgrade) {
        upgrade();
    } else {
        shell::start_check(db, session_.oerror);
    }
    // The prints take the organisation's names and signatories from what the data now holds.
    if (restored) {
        if (refreshOrganisations) {
            refreshOrganisations();
        } else {
            session_.oorg.FillValues();
        }
    }
    return read;
}

}  // namespace vorn::admin
