#include "admin/form_admin.h"

#include "admin/admin_parameters.h"
#include "admin/checks/checks_routine.h"
#include "admin/corrections/parentalfee_clearing.h"
#include "admin/data_backup.h"
#include "admin/exclusive_test.h"
#include "admin/log_cleanup.h"
#include "admin/maintenance_frame.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::admin {
namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kConfirm = QStringLiteral(" Подтверждение");

QString saveFolder() {
    return QDir::toNativeSeparators(QDir(paths::programFolder()).filePath(QStringLiteral("save")) +
                                    QLatin1Char('/'));
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

// A path the archive fields cannot show whole, and whose folder the parameter would keep cut,
// is refused rather than shortened. True when it fits.
bool fitsTheField(ui::Ui& ui, const QString& path) {
    if (path.size() <= form_admin::kPathLength) {
        return true;
    }
    ui.messageBox(QStringLiteral("Путь к архиву длиннее %1 знаков:\r%2\r\rВыберите архив в папке "
                                 "с более коротким путём.")
                      .arg(form_admin::kPathLength)
                      .arg(path),
                  ui::kIconExclamation, kError);
    return false;
}

}  // namespace

form_admin::form_admin(shell::Session& session, shell::Blokirovka& menuLock)
    : session_(session), menuLock_(menuLock) {}

form_admin::~form_admin() {
    Destroy();
}

QString form_admin::pathParameter(const QString& key, const QString& byDefault) {
    db::Database& db = session_.database();
    const auto stored = exactParameter(db, key);
    if (stored && !stored->trimmed().isEmpty()) {
        return stored->trimmed();
    }
    setExactParameter(db, key, byDefault);
    return byDefault;
}

void form_admin::Init() {
    menuLock_.set(1);
    open_ = true;
    txtSavePath_ = pathParameter(kPathForSaveDb, saveFolder());
    txtReadPath_ = pathParameter(kPathForReadDb, txtSavePath_);
    chkClearFolderDocs_ =
        session_.oadm.SelectParameter(kClearFolderDocs, {}, {}, QStringLiteral("1")).toInt() == 1;
    setChkClearFolderDocs(chkClearFolderDocs_);
    chkOnlyCurrentOrg_ = false;
    clearingShown_ = corrections::clearingOffered(session_);
}

void form_admin::Destroy() {
    if (open_) {
        open_ = false;
        menuLock_.set(0);
    }
}

void form_admin::cmdChecks() {
    ChecksRoutine(session_, session_.ui(), showChecksResult, chkClearFolderDocs_).run();
}

void form_admin::setChkClearFolderDocs(bool on) {
    chkClearFolderDocs_ = on;
    session_.oadm.UpdateParameter(kClearFolderDocs, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString form_admin::proposedBackupName(const QDate& day) {
    return QStringLiteral("dat") + day.toString(QStringLiteral("MMddyy")) + QStringLiteral(".zip");
}

QString form_admin::startFolder(const QString& field) const {
    const QString f = endsWithSeparator(field) ? field : folderOf(field);
    const QString local = f.isEmpty() ? QString() : paths::local(f);
    if (!local.isEmpty() && QFileInfo(local).isDir()) {
        return local;
    }
    const QString save = paths::local(QStringLiteral("save\\"));
    QDir().mkpath(save);
    return save;
}

void form_admin::cmdGetSavePath() {
    ui::Ui& ui = session_.ui();
    const QString folder = startFolder(txtSavePath_);
    const QString proposed = proposedBackupName(today());
    if (QFileInfo::exists(QDir(folder).filePath(proposed)) &&
        ui.messageBox(QStringLiteral("Такой файл уже существует.\rЗаменить его на новый ?"),
                      ui::kYesNo + ui::kIconQuestion,
                      QStringLiteral(" Информация")) != ui::kAnswerYes) {
        return;
    }
    QString chosen = ui.putFile(QStringLiteral("имя файла"), QDir(folder).filePath(proposed),
                                QStringLiteral("Архивы (*.zip)"));
    if (chosen.isEmpty()) {
        return;
    }
    if (QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".zip");
    }
    chosen = QDir::toNativeSeparators(chosen);
    if (fitsTheField(ui, chosen)) {
        txtSavePath_ = chosen;
    }
}

void form_admin::cmdGetReadPath() {
    ui::Ui& ui = session_.ui();
    {
        // Taken to tell the user now rather than after the choice; the restore takes it
        // again by itself.
        ExclusiveUseTest alone(session_.database(), session_.oerror, ui);
        if (!alone) {
            return;
        }
    }
    const QString folder = startFolder(txtReadPath_);
    for (;;) {
        const QString chosen = ui.getFileLabelled(
            QStringLiteral(" Выбор архива"), folder, QStringLiteral("Архивы (*.zip *.rar)"),
            QStringLiteral("Выбрать"), QStringLiteral("Имя файла"));
        if (chosen.isEmpty()) {
            return;
        }
        if (QFileInfo(chosen).isFile()) {
            if (fitsTheField(ui, QDir::toNativeSeparators(chosen))) {
                txtReadPath_ = QDir::toNativeSeparators(chosen);
            }
            return;
        }
        ui.messageBox(QStringLiteral("Файл не выбран !!!"), ui::kIconExclamation, kError);
    }
}

void form_admin::cmdCopy() {
    txtSavePath_ = DataBackup(session_).cmdCopy(txtSavePath_);
}

void form_admin::cmdRestore() {
    DataRestore restore(session_);
    restore.closeOtherWindows = closeOtherWindows;
    restore.upgrade = upgrade;
    restore.refreshOrganisations = refreshOrganisations;
    txtReadPath_ = restore.cmdRestore(txtReadPath_);
}

void form_admin::Command4() {
    if (closeWindow) {
        closeWindow();
    }
    Destroy();
    if (openLogsView) {
        openLogsView();
    }
}

void form_admin::Command8() {
    if (session_.pub.m_kodlogin != 1) {
        return;
    }
    ui::Ui& ui = session_.ui();
    for (const char* question :
         {"ВСЕ ЛОГИ БУДУТ УДАЛЕНЫ  -  действительно это нужно сделать ???",
          "Подтвердите свое решение по удалению ВСЕХ ЛОГОВ ???",
          "И еще одно подтверждение Вашего желания по удалению ВСЕХ ЛОГОВ ???"}) {
        if (ui.messageBox(QString::fromUtf8(question), ui::kYesNo + ui::kIconStop + ui::kDefault2,
                          kConfirm) != ui::kAnswerYes) {
            return;
        }
    }
    if (deleteLogsBeforeYear(session_.database(), session_.pub.m_year)) {
        ui.messageBox(QStringLiteral("Все Логи были удалены, согласно Вашего решения !!!"),
                      ui::kIconInformation, QStringLiteral(" Информация"));
    } else {
        ui.messageBox(QStringLiteral("Логи не удалены: при удалении произошла ошибка."),
                      ui::kIconStop, kError);
    }
}

grids::SprGridAnyParams form_admin::networkJournal(QPoint at) {
    grids::SprGridAnyParams p;
    p.lCaption = QStringLiteral("Активные подключения");
    p.lNameArray = {{QStringLiteral("im_comp"), QStringLiteral("компьютер"), QStringLiteral("200")},
                    {QStringLiteral("kod_login"), QStringLiteral("Логин"), QStringLiteral("20")},
                    {QStringLiteral("sys_date"), QStringLiteral("дата"), QStringLiteral("200")}};
    p.lKeyField = QStringLiteral("im_comp");
    // Over a query of the table rather than the table itself, so that the window offers no
    // delete: the rows are the workstations' own, added and removed by their sessions.
    p.lSQL = {QStringLiteral("SELECT 0 AS fl_def, im_comp, kod_login, sys_date FROM "
                             "table_network ORDER BY im_comp"),
              {}};
    p.lTop = at.y();
    p.lLeft = at.x();
    p.lC_Org = false;
    return p;
}

void form_admin::Command13(QPoint at) {
    if (sprGridAny) {
        sprGridAny(networkJournal(at));
    }
}

}  // namespace vorn::admin
