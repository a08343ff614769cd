#include "admin/data_backup.h"

#include "admin/admin_parameters.h"
#include "admin/exclusive_test.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/data_archive.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::admin {
namespace {

const QString kError = QStringLiteral(" Ошибка");

void removeFiles(const QDir& dir, const QStringList& patterns) {
    for (const QFileInfo& f : dir.entryInfoList(patterns, QDir::Files | QDir::Hidden)) {
        QFile::remove(f.filePath());
    }
}

}  // namespace

void DataBackup::cleanUp(const QString& dataFolder) {
    const QDir data(dataFolder);
    // Names were given on a file system that ignores case.
    for (const QFileInfo& f : data.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().compare(QLatin1String("bak"), Qt::CaseInsensitive) == 0) {
            QFile::remove(f.filePath());
        }
    }
    for (const char* sub : {"tmp", "export", "import"}) {
        const QDir d(data.filePath(QString::fromLatin1(sub)));
        if (d.exists()) {
            removeFiles(d, {});
        }
    }
}

QString DataBackup::cmdCopy(const QString& field) {
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    // Held to the end: no other workstation opens the database while it is archived.
    ExclusiveUseTest alone(db, session_.oerror, ui);
    if (!alone) {
        return field;
    }
    cleanUp(db.folder());
    const QString archive = field.trimmed();
    if (archive.isEmpty() || archive.endsWith(QLatin1Char('\\')) ||
        archive.endsWith(QLatin1Char('/'))) {
        ui.messageBox(QStringLiteral("введите файл для копирования"), ui::kIconExclamation, kError);
        return field;
    }
    ui.waitWindow(QStringLiteral("Резервное копирование ..."));
    const auto made = shell::archiveDataFolder(db, archive);
    ui.waitWindow(QString());
    if (!made.ok()) {
        // An earlier archive of that name is still as it was.
        ui.messageBox(QStringLiteral("Резервная копия не сделана:\r%1").arg(made.error),
                      ui::kIconStop, kError);
        return field;
    }
    const QString folder = folderOf(archive);
    setExactParameter(db, kPathForSaveDb, folder);
    // A backup that ends without a word leaves the user guessing whether it was made.
    ui.messageBox(
        QStringLiteral("Резервная копия сделана:\r%1").arg(QDir::toNativeSeparators(archive)),
        ui::kIconInformation, QStringLiteral(" Информация"));
    return folder;
}

}  // namespace vorn::admin
