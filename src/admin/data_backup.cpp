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

}  // namespace

void DataBackup::cleanUp(const QString& dataFolder, const QStringList& archived) {
    const QDir data(dataFolder);
    auto clear = [&](const QString& rel) {
        if (archived.contains(rel)) {
            QFile::remove(data.filePath(rel));
        }
    };
    // Names were given on a file system that ignores case.
    for (const QFileInfo& f : data.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().compare(QLatin1String("bak"), Qt::CaseInsensitive) == 0) {
            clear(f.fileName());
        }
    }
    for (const char* sub : {"tmp", "export", "import"}) {
        const QString folder = QString::fromLatin1(sub);
        for (const QFileInfo& f :
             QDir(data.filePath(folder)).entryInfoList(QDir::Files | QDir::Hidden)) {
            clear(folder + QLatin1Char('/') + f.fileName());
        }
    }
}

QString DataBackup::cmdCopy(const QString& field) {
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    // Held to the end: no other workstation opens the database while it is archived, nor
    // writes the exchange files that are cleared once they are in the archive.
    ExclusiveUseTest alone(db, session_.oerror, ui);
    if (!alone) {
        return field;
    }
    const QString archive = field.trimmed();
    if (archive.isEmpty() || archive.endsWith(QLatin1Char('\\')) ||
        archive.endsWith(QLatin1Char('/'))) {
        ui.messageBox(QStringLiteral("введите файл для копирования"), ui::kIconExclamation, kError);
        return field;
    }
    ui.waitWindow(QStringLiteral("Резервное копирование ..."));
    shell::DataArchiveOptions options;
    // The files that the clean-up removes are not yet sent or read: they go only once the
    // archive that holds them has read back whole.
    options.readBack = true;
    options.onStep = onStep;
    const auto made = shell::archiveDataFolder(db, archive, options);
    ui.waitWindow(QString());
    if (!made.ok()) {
        // An earlier archive of that name is still as it was, and so is the data folder.
        ui.messageBox(QStringLiteral("Резервная копия не сделана:\r%1").arg(made.error),
                      ui::kIconStop, kError);
        return field;
    }
    cleanUp(db.folder(), made.files);
    const QString folder = folderOf(archive);
    setExactParameter(db, kPathForSaveDb, folder);
    // A backup that ends without a word leaves the user guessing whether it was made.
    ui.messageBox(
        QStringLiteral("Резервная копия сделана:\r%1").arg(QDir::toNativeSeparators(archive)),
        ui::kIconInformation, QStringLiteral(" Информация"));
    return folder;
}

}  // namespace vorn::admin
