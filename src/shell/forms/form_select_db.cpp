#include "shell/forms/form_select_db.h"
#include "platform/text.h"

#include "platform/archive/archive.h"
#include "platform/codepage/codepage.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/data_archive.h"
#include "shell/maintenance/data_restore.h"
#include "shell/maintenance/folder_swap.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/local_settings.h"
#include "shell/services/public_vars.h"
#include "shell/services/workstation_settings.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace vorn::shell {
namespace {

const QString kPathToDb = QStringLiteral("path_to_db");
const QString kPathToUpdate = QStringLiteral("path_to_update");
const QString kDat = QStringLiteral("dat\\");
const QString kError = QStringLiteral(" Ошибка");
const QString kInformation = QStringLiteral(" Информация");

QString withBackslash(const QString& folder) {
    return folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))
               ? folder
               : folder + QLatin1Char('\\');
}

// Whether the workstation table can keep the folder whole; a longer one, or one it cannot
// spell, is refused with a word, for the table would keep only its start, which names another
// folder, or nothing.
bool fitsTheTable(ui::Ui& ui_, const QString& folder) {
    int width = 0;
    for (const dbf::Field& f : local_settings::layout()) {
        if (f.name == QLatin1String("varvalue")) {
            width = f.length;
        }
    }
    if (folder.size() > width) {
        ui_.messageBox(QStringLiteral("Путь длиннее %1 символов и не может быть сохранён:\n%2")
                           .arg(width)
                           .arg(QDir::toNativeSeparators(folder)),
                       ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return false;
    }
    // The table keeps its texts in code page 1251: a folder with a letter outside it would
    // not be kept at all, and the list would go on without it.
    if (const auto encoded = codepage::toCp1251(folder); !encoded.ok) {
        ui_.messageBox(QStringLiteral("Путь не может быть сохранён: %1\n%2")
                           .arg(encoded.errorText(), QDir::toNativeSeparators(folder)),
                       ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return false;
    }
    return true;
}

// The dialog's own handler: it tells the user and keeps nothing.
void tell(ui::Ui& ui_, const db::DbError& e) {
    if (e.number == 1) {
        ui_.messageBox(QStringLiteral("Файл Базы данных не найден !!!"), ui::kIconInformation,
                       kError);
    } else {
        const QString cause = e.message.isEmpty() ? QString() : QStringLiteral("\r\r") + e.message;
        ui_.messageBox(QStringLiteral("Произошла ошибка при выборе базы.\r\rскорее всего файл "
                                      "базы данных испорчен.\r\r по данной проблеме свяжитесь с "
                                      "программистом.") +
                           cause,
                       ui::kIconInformation, kError);
    }
}

QString containerFile(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(db::kContainerName) + QStringLiteral(".db"));
}

// What keeps a folder that the program writes (and the container in it, when asked) from
// being written, in the users' words; empty when nothing does. A folder that is not there yet
// is made in the nearest one that is.
QString readOnlyText(const QString& folder, bool container = true) {
    const QString wanted = QDir::cleanPath(folder);
    QString path = wanted;
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) {
            return {};
        }
        path = parent;
    }
    if (!QFileInfo(path).isWritable()) {
        const bool program = path == QDir::cleanPath(paths::programFolder());
        return QStringLiteral("%1 доступна только для чтения !!!\r\r%2")
            .arg(program ? QStringLiteral("Папка программы") : QStringLiteral("Папка Базы данных"),
                 QDir::toNativeSeparators(path));
    }
    const QFileInfo file(containerFile(path));
    if (container && path == wanted && file.exists() && !file.isWritable()) {
        return QStringLiteral("Файл Базы данных доступен только для чтения !!!\r\r%1")
            .arg(QDir::toNativeSeparators(file.filePath()));
    }
    return {};
}

// A failed opening of a folder: a folder or file that cannot be written is said to be
// read-only, not a damaged database. Any other failure but a missing container names the
// file and what was found wrong with it below the message, for whoever is called to look.
void tellOpening(ui::Ui& ui_, const db::DbError& e, const QString& folder) {
    const QString readOnly = e.number == 1705 ? readOnlyText(folder) : QString();
    if (!readOnly.isEmpty()) {
        ui_.messageBox(readOnly, ui::kIconInformation, kError);
        return;
    }
    if (e.number == 1 || e.message.isEmpty()) {
        tell(ui_, e);
        return;
    }
    const QString file = containerFile(folder);
    db::DbError named = e;
    named.message = QDir::toNativeSeparators(
        e.message.contains(file) ? e.message : file + QStringLiteral(": ") + e.message);
    tell(ui_, named);
}

QString stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// The wait window names the step of a long piece of work, and is cleared when it ends,
// whichever way.
class WaitNotice {
public:
    explicit WaitNotice(ui::Ui& ui) : ui_(ui) {}
    ~WaitNotice() { ui_.waitWindow(QString()); }
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;
    void show(const QString& text) { ui_.waitWindow(text); }

private:
    ui::Ui& ui_;
};

}  // namespace

form_select_db::form_select_db(PublicVars& vars, ui::Ui& ui) : vars_(vars), ui_(ui) {}

std::vector<form_select_db::Row> form_select_db::rows(bool* ok, dbf::Error* failure) {
    std::vector<Row> out;
    dbf::Error e;
    auto t = local_settings::open(false, &e);
    if (ok) {
        *ok = bool(t);
    }
    if (!t) {
        if (failure) {
            *failure = e;
        }
        return out;
    }
    // By name: a table written by another program need not keep our order, and one without
    // all four fields is not ours to read.
    const int name = t->fieldIndex(u"varname");
    const int value = t->fieldIndex(u"varvalue");
    const int mark = t->fieldIndex(u"vardefault");
    const int other = t->fieldIndex(u"varother");
    if (name < 0 || value < 0 || mark < 0 || other < 0) {
        if (ok) {
            *ok = false;
        }
        return out;
    }
    for (quint32 i = 0; i < t->recordCount(); ++i) {
        dbf::Record r;
        bool deleted = false;
        if (!t->read(i, r, &deleted, &e)) {
            if (ok) {
                *ok = false;
            }
            if (failure) {
                *failure = e;
            }
            return out;
        }
        if (!deleted) {
            out.push_back({i, text::rightTrimmed(r[name].text()),
                           text::rightTrimmed(r[value].text()), r[other].text(),
                           !r[mark].isNull() && r[mark].logical()});
        }
    }
    return out;
}

bool form_select_db::appendRow(const QString& name, const QString& value, bool isDefault,
                               const QString& other) {
    dbf::Error e;
    auto t = local_settings::open(true, &e);
    return t && t->append({name, value, isDefault, other}, &e);
}

bool form_select_db::updateRow(quint32 index, const QString& field, const QVariant& value) {
    dbf::Error e;
    auto t = local_settings::open(true, &e);
    if (!t) {
        return false;
    }
    const db::Value v =
        value.typeId() == QMetaType::Bool ? db::Value(value.toBool()) : db::Value(value.toString());
    return t->update(index, t->fieldIndex(field), v, &e);
}

bool form_select_db::deleteRow(quint32 index) {
    dbf::Error e;
    auto t = local_settings::open(true, &e);
    return t && t->setDeleted(index, true, &e);
}

QString form_select_db::olderEditionFolder(const QString& programFolder) {
    // The older edition lived beside this one: its folder is ours with our own folder
    // name taken out and its name put in.
    QString folder = QDir::fromNativeSeparators(programFolder);
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    folder.remove(QStringLiteral("KESTRO-НП-2011"), Qt::CaseInsensitive);
    return QDir::cleanPath(folder + QStringLiteral("kestro НП"));
}

std::vector<dbf::Record> form_select_db::olderEditionRows(const QString& programFolder) {
    std::vector<dbf::Record> out;
    const QFileInfo wanted(olderEditionFolder(programFolder));
    const QString folder = paths::findIgnoringCase(wanted.path(), wanted.fileName());
    if (folder.isEmpty()) {
        return out;
    }
    const QString file = paths::findIgnoringCase(folder, local_settings::kFileName);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return out;
    }
    dbf::Error e;
    auto old = dbf::Table::open(file, &e);
    if (!old) {
        return out;  // an unreadable older table is simply not imported
    }
    const int name = old->fieldIndex(u"varname");
    const int value = old->fieldIndex(u"varvalue");
    const int mark = old->fieldIndex(u"vardefault");
    const int other = old->fieldIndex(u"varother");
    if (name < 0 || value < 0) {
        return out;
    }
    for (quint32 i = 0; i < old->recordCount(); ++i) {
        dbf::Record r;
        bool deleted = false;
        if (!old->read(i, r, &deleted, &e)) {
            return {};
        }
        if (deleted) {
            continue;
        }
        QString v = text::rightTrimmed(r[value].text());
        bool isDefault = false;
        // Folders of the older edition's own data move to this edition's name; they keep
        // their mark. Every other folder is copied as it is, unmarked.
        if (v.toUpper().contains(QStringLiteral("KESTRO НП"))) {
            v = v.toUpper().replace(QStringLiteral("KESTRO НП"), QStringLiteral("kestro-НП-2011"));
            isDefault = mark >= 0 && !r[mark].isNull() && r[mark].logical();
        }
        out.push_back({text::rightTrimmed(r[name].text()), v, isDefault,
                       other >= 0 ? r[other].text() : QString()});
    }
    return out;
}

bool form_select_db::createTable(dbf::Error* error) {
    std::vector<dbf::Record> records = olderEditionRows(paths::programFolder());
    if (records.empty()) {
        records.push_back({kPathToDb, kDat, false, QStringLiteral(" ")});
    }
    return dbf::Table::create(local_settings::path(), local_settings::layout(), records, error);
}

void form_select_db::Init() {
    // What a backup or a restore that a kill cut short left is put right before any folder
    // opens: the snapshots go, and an undo of the last restore is finished or its archive put
    // back.
    clearLeftSnapshots();
    recoverSafetyCopies();
    recoverSwap(kDat);
    // While a restore of dat\ is not over, the folder is the restore's to make.
    if (!DataFolderSwap::pending(QDir::cleanPath(paths::local(kDat)))) {
        QDir().mkpath(paths::local(QStringLiteral("dat\\")));
        QDir().mkpath(paths::local(QStringLiteral("dat\\tmp\\")));
    }
    vars_.m_database = QString::fromLatin1(db::kContainerName);
    const QString file = local_settings::path();
    if (QFileInfo::exists(file)) {
        bool ok = false;
        dbf::Error why;
        rows(&ok, &why);
        if (!ok) {
            // Kept for whoever looks into it; the workstation starts over with its defaults.
            setAside_ = file + QStringLiteral(".bad_") + stamp();
            if (!QFile::rename(file, setAside_)) {
                QFile::remove(file);
                setAside_.clear();
            }
            ui_.messageBox(
                QStringLiteral("Таблица настроек рабочего места не читается и "
                               "отложена:\r%1\rнастройки начаты заново.\r\rПричина: %2")
                    .arg(QDir::toNativeSeparators(setAside_.isEmpty() ? file : setAside_),
                         why.message),
                ui::kIconExclamation, kError);
        }
    }
    if (!QFileInfo::exists(file)) {
        // Without its table the workstation has no list of folders to open: a folder that
        // cannot be written is said to be read-only, any other refusal (a full disk) is told
        // as the disk gave it.
        dbf::Error why;
        if (!createTable(&why) && !QFileInfo::exists(file)) {
            const QString readOnly = readOnlyText(QFileInfo(file).path(), false);
            ui_.messageBox(readOnly.isEmpty() ? why.text() : readOnly, ui::kIconExclamation,
                           kError);
        }
    }
    bool found = false;
    for (const Row& r : rows()) {
        if (r.name == kPathToUpdate) {
            pathToUpdate_ = r.value;
            found = true;
            break;
        }
    }
    if (!found) {
        pathToUpdate_ = QStringLiteral("c:\\Обновление Кестро\\");
        appendRow(kPathToUpdate, pathToUpdate_, false, {});
    }
    refresh_combo(0);
    // No database is open yet: a failure of the workstation table leaves the defaults (and
    // a table that could not be made has been reported above).
    WorkstationSettings adm([](const dbf::Error&) {});
    vars_.m_helpenabled = adm.SelectParameterLocSet(QStringLiteral("help_enabled"), 0, 0,
                                                    QStringLiteral("1")) == QLatin1String("1");
    vars_.m_errlogenabled = adm.SelectParameterLocSet(QStringLiteral("errlog_enabled"), 0, 0,
                                                      QStringLiteral("0")) == QLatin1String("1");
}

void form_select_db::refresh_combo(int row) {
    entries_.clear();
    int preferred = 0;
    int opened = 0;
    for (const Row& r : rows()) {
        if (r.name != kPathToDb) {
            continue;
        }
        entries_.push_back({r.value, r.isDefault});
        if (r.isDefault && row == 0) {
            preferred = int(entries_.size());
        }
        if (r.other.startsWith(QLatin1Char('1'))) {
            lastOpened_ = r.value;
            opened = int(entries_.size());
        }
    }
    if (entries_.empty()) {
        selected_ = 0;
        return;
    }
    // Without a default the folder opened last is preselected, not the first row: on a
    // workstation that works on another's folder the first row is its own dat\, which OK
    // would open as a new empty database.
    int pick = row == 0 ? (preferred ? preferred : (opened ? opened : 1)) : row;
    selected_ = qBound(1, pick, int(entries_.size()));
}

void form_select_db::select(int row) {
    if (row >= 1 && row <= int(entries_.size())) {
        selected_ = row;
    }
}

QString form_select_db::selectedFolder() const {
    return selected_ ? entries_[selected_ - 1].folder.trimmed() : QString();
}

QString form_select_db::entryText(const Entry& e) {
    return QLatin1Char(' ') + e.folder + (e.isDefault ? QStringLiteral("  v") : QString());
}

void form_select_db::cmdSelectPath() {
    for (;;) {
        const QString file =
            ui_.getFileLabelled(QStringLiteral(" Выбор Базы"), paths::programFolder(),
                                QStringLiteral("База данных (*.db)"), QStringLiteral("Выбрать"),
                                QStringLiteral("Имя файла"));
        if (file.isEmpty()) {
            return;
        }
        const QFileInfo info(file);
        if (!info.isFile()) {
            ui_.messageBox(QStringLiteral("Файл не выбран !!!"), ui::kIconExclamation, kError);
            continue;
        }
        if (info.completeBaseName().compare(vars_.m_database, Qt::CaseInsensitive) != 0) {
            ui_.messageBox(QStringLiteral("Это не наш файл !!!\r\rнаш должен называться %1")
                               .arg(vars_.m_database),
                           ui::kIconExclamation, kError);
            continue;
        }
        // A folder ends in its separator, as every stored folder does.
        const QString folder = info.absolutePath() + QLatin1Char('/');
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].folder.trimmed().compare(folder, Qt::CaseInsensitive) == 0 ||
                QFileInfo(paths::local(entries_[i].folder.trimmed())).canonicalFilePath() ==
                    info.canonicalPath()) {
                selected_ = int(i) + 1;
                return;
            }
        }
        if (!fitsTheTable(ui_, folder)) {
            continue;
        }
        appendRow(kPathToDb, folder, false, QStringLiteral(" "));
        refresh_combo(int(entries_.size()) + 1);
        return;
    }
}

void form_select_db::cmdMarkDefaultPath() {
    const QString chosen = selectedFolder().toUpper();
    if (chosen.isEmpty()) {
        return;
    }
    for (const Row& r : rows()) {
        if (r.name != kPathToDb) {
            continue;
        }
        const bool mark = r.value.toUpper() == chosen;
        if (r.isDefault != mark) {
            updateRow(r.index, QStringLiteral("vardefault"), mark);
        }
    }
    refresh_combo(selected_);
}

void form_select_db::cmdDeletePath() {
    const QString chosen = selectedFolder().toUpper();
    if (chosen.isEmpty()) {
        return;
    }
    if (chosen == QLatin1String("DAT\\")) {
        ui_.messageBox(QStringLiteral("Удалить этот путь не представляется возможным."),
                       ui::kIconExclamation, QStringLiteral(" Информация"));
        return;
    }
    for (const Row& r : rows()) {
        if (r.name == kPathToDb && r.value.toUpper() == chosen) {
            deleteRow(r.index);
        }
    }
    refresh_combo(selected_);
}

void form_select_db::clickLastOpened() {
    if (lastOpened_.isEmpty()) {
        return;
    }
    for (int i = int(entries_.size()); i >= 1; --i) {
        if (entries_[i - 1].folder.trimmed() == lastOpened_) {
            selected_ = i;
            return;
        }
    }
}

void form_select_db::setPathToUpdate(const QString& folder) {
    const QString wanted = withBackslash(folder.trimmed());
    if (!fitsTheTable(ui_, wanted)) {
        return;  // the box shows the folder kept before
    }
    pathToUpdate_ = wanted;
    for (const Row& r : rows()) {
        if (r.name == kPathToUpdate) {
            updateRow(r.index, QStringLiteral("varvalue"), pathToUpdate_);
            return;
        }
    }
    appendRow(kPathToUpdate, pathToUpdate_, false, {});
}

void form_select_db::cmdPathToUpdate() {
    const QString chosen = ui_.getDir(QStringLiteral(" Выбор папки:"), paths::local(pathToUpdate_));
    if (!chosen.isEmpty()) {
        setPathToUpdate(QDir::toNativeSeparators(chosen));
    }
}

void form_select_db::recoverSwap(const QString& folder) {
    tellRecovery(folder, DataFolderSwap::recover(QDir::cleanPath(paths::local(folder))), {});
}

void form_select_db::recoverSafetyCopies() {
    const QString safety = restoreSafetyArchive();
    for (const SafetyCopy::Recovered& r : SafetyCopy::recoverLeftBehind(safety)) {
        // dat\ is named as the list names it.
        const bool dat = QDir::cleanPath(r.folder) == QDir::cleanPath(paths::local(kDat));
        tellRecovery(dat ? kDat : QDir::toNativeSeparators(r.folder), r.swap,
                     r.putBack ? QDir::toNativeSeparators(safety) : QString());
    }
}

void form_select_db::tellRecovery(const QString& folder, DataFolderSwap::Recovery recovery,
                                  const QString& putBack) {
    const QString shown = withBackslash(folder);
    const QString archive =
        putBack.isEmpty() ? QString()
                          : QStringLiteral(
                                "\r\rАрхив %1, из которого восстанавливались данные, возвращен на "
                                "место.")
                                .arg(putBack);
    switch (recovery) {
        case DataFolderSwap::Recovery::None:
            if (!archive.isEmpty()) {
                ui_.messageBox(QStringLiteral("Восстановление данных из архива было прервано.\r\r"
                                              "В папке %1 оставлены прежние данные.")
                                       .arg(shown) +
                                   archive,
                               ui::kIconExclamation, kInformation);
            }
            return;
        case DataFolderSwap::Recovery::Undone:
            ui_.messageBox(QStringLiteral("Восстановление данных из архива было прервано.\r\r"
                                          "В папку %1 возвращены прежние данные.")
                                   .arg(shown) +
                               archive,
                           ui::kIconExclamation, kInformation);
            return;
        case DataFolderSwap::Recovery::Finished:
            ui_.messageBox(
                QStringLiteral("Восстановление данных из архива было прервано после замены "
                               "данных.\r\rВ папке %1 оставлены восстановленные данные, "
                               "прежние сохранены в архиве в папке save\\auto\\.")
                    .arg(shown),
                ui::kIconExclamation, kInformation);
            return;
        case DataFolderSwap::Recovery::Pending:
            swapPendingMessage(folder);
            return;
    }
}

void form_select_db::swapPendingMessage(const QString& folder) {
    ui_.messageBox(QStringLiteral("Восстановление данных из архива в папку %1 не "
                                  "завершено.\r\rБаза данных в этой папке не будет открыта, "
                                  "пока оно не завершится.\r\r%2")
                       .arg(withBackslash(folder),
                            QDir::toNativeSeparators(QDir::cleanPath(paths::local(folder)) +
                                                     QStringLiteral(".swap"))),
                   ui::kIconStop, kError);
}

bool form_select_db::openFolder(const QString& folder) {
    // dat\ was put right when the dialog opened; any other folder is put right as it opens,
    // whichever workstation's restore of it was cut short.
    if (folder.compare(kDat, Qt::CaseInsensitive) != 0) {
        recoverSwap(folder);
    }
    const QString local = paths::local(folder);
    db::OpenOptions o;
    // The program's own dat\ starts as an empty database on a new workstation, unless a
    // restore has it between its renames; any other folder must hold the container already.
    o.create = folder.compare(kDat, Qt::CaseInsensitive) == 0 &&
               !DataFolderSwap::pending(QDir::cleanPath(local));
    if (const QString misnamed = misnamedContainerText(local); !misnamed.isEmpty()) {
        ui_.messageBox(misnamed, ui::kIconExclamation, kError);
        return false;
    }
    // dat\ without its container is a new workstation's, unless this workstation has worked
    // in it: then the data has gone (deleted, moved, a disk changed), and an empty database in
    // its place would be taken for it. It is made only when the user says so.
    const QString container = containerFile(local);
    if (o.create && lastOpened_.compare(kDat, Qt::CaseInsensitive) == 0 &&
        !QFileInfo::exists(container) &&
        !QFileInfo::exists(container + QStringLiteral("-journal")) &&
        ui_.messageBox(QStringLiteral("Файл Базы данных не найден !!!\r%1\r\rВ этой папке уже "
                                      "работали. Создать новую пустую базу данных?")
                           .arg(QDir::toNativeSeparators(container)),
                       ui::kYesNo + ui::kIconExclamation + ui::kDefault2,
                       QStringLiteral(" Предупреждение")) != ui::kAnswerYes) {
        return false;
    }
    db::DbError e;
    auto db = db::Database::open(local, o, &e);
    if (!db) {
        tellOpening(ui_, e, local);
        return false;
    }
    if (const QString newer = newerDatabaseText(*db, local); !newer.isEmpty()) {
        ui_.messageBox(newer, ui::kIconStop, kError);
        return false;
    }
    db->setCatalog(&schema::catalog());
    database_ = std::move(db);
    vars_.m_pathdat = folder;
    for (const Row& r : rows()) {
        if (r.name != kPathToDb) {
            continue;
        }
        QString other = r.other;
        if (other.startsWith(QLatin1Char('1'))) {
            other = other.mid(1);
        }
        if (r.value == folder) {
            other.prepend(QLatin1Char('1'));
        }
        if (other != r.other) {
            updateRow(r.index, QStringLiteral("varother"), other);
        }
    }
    refresh_combo(selected_);
    return true;
}

bool form_select_db::cmdOk() {
    const QString folder = selectedFolder();
    if (folder.isEmpty()) {
        return false;
    }
    vars_.m_pathdat.clear();
    if (!openFolder(folder)) {
        return false;
    }
    closed_ = true;
    return true;
}

void form_select_db::cmdCancel() {
    vars_.m_database.clear();
    vars_.m_pathdat.clear();
    closed_ = true;
}

bool form_select_db::cmdLoadFromRar() {
    const QString dat = paths::local(kDat);
    // The folder steps aside and back in the program folder; the safety archive goes there.
    for (const QString& folder : {paths::programFolder(), dat}) {
        if (const QString readOnly = readOnlyText(folder, false); !readOnly.isEmpty()) {
            ui_.messageBox(readOnly, ui::kIconStop, kError);
            return false;
        }
    }
    if (DataFolderSwap::pending(QDir::cleanPath(dat))) {
        swapPendingMessage(kDat);
        return false;
    }
    const QString container = QDir(dat).filePath(QString::fromLatin1(db::kContainerName) + ".db");
    if (QFileInfo::exists(container) &&
        ui_.messageBox(
            QStringLiteral(
                "Действительно восстановить Данные ???\r\rСтарые данные будут СТЕРТЫ !!!"),
            ui::kYesNo + ui::kIconExclamation + ui::kDefault2,
            QStringLiteral(" Предупреждение")) != ui::kAnswerYes) {
        return false;
    }
    ui_.messageBox(
        QStringLiteral("Выберите Архив Базы, наиболее удовлетворяющий Вашим текущим данным."),
        ui::kIconInformation, QStringLiteral(" Информация"));
    const QString save = paths::local(QStringLiteral("save\\"));
    QDir().mkpath(save);
    QString archive;
    for (;;) {
        archive = ui_.getFileLabelled(QStringLiteral(" Выбор архива"), save,
                                      QStringLiteral("Архивы (*.zip *.rar)"),
                                      QStringLiteral("Выбрать"), QStringLiteral("Имя файла"));
        if (archive.isEmpty()) {
            return false;
        }
        if (QFileInfo(archive).isFile()) {
            break;
        }
        ui_.messageBox(QStringLiteral("Файл не выбран !!!"), ui::kIconExclamation, kError);
    }
    return restoreFrom(archive);
}

bool form_select_db::restoreFrom(const QString& archive) {
    const QString dat = QDir::cleanPath(paths::local(kDat));
    const QString failed = QStringLiteral("При распаковке произошла ошибка");
    database_.reset();
    QDir().mkpath(dat);
    // Other workstations may use this dat\ over the network: it is replaced only when nobody
    // has it open, and nobody can open it from here until the restore ends (the hold follows
    // the folder when it steps aside). A damaged or empty container is held all the same.
    db::ExclusiveFolderUse alone(dat);
    if (!alone) {
        ui_.messageBox(alone.inUse()
                           ? QStringLiteral("База данных открыта на другом рабочем месте.\r"
                                            "Восстановление невозможно.")
                           : alone.errorText(),
                       ui::kIconStop, kError);
        return false;
    }
    WaitNotice wait(ui_);
    const QString when = stamp();
    const QString autoFolder = paths::local(QStringLiteral("save\\auto\\"));
    QDir().mkpath(autoFolder);
    const QString safety = QDir(autoFolder).filePath(QStringLiteral("repair_%1.zip").arg(when));
    DataFolderRestore restore(dat, when);
    wait.show(QStringLiteral("Сохранение текущих данных ..."));
    if (!restore.keepSafety(safety)) {
        ui_.messageBox(
            QStringLiteral("Не удалось сохранить текущие данные:\r%1").arg(restore.error()),
            ui::kIconStop, kError);
        return false;
    }
    wait.show(QStringLiteral("Распаковка архива ..."));
    if (!restore.unpack(archive)) {
        switch (restore.problem()) {
            case DataFolderRestore::Problem::Archive:
            case DataFolderRestore::Problem::Newer:
                ui_.messageBox(restore.error(), ui::kIconStop, kError);
                break;
            case DataFolderRestore::Problem::Misnamed:
                ui_.messageBox(restore.error(), ui::kIconExclamation, kError);
                break;
            case DataFolderRestore::Problem::NoContainer:
                tell(ui_, db::DbError{1, {}, 0, {}});
                break;
            case DataFolderRestore::Problem::Damaged:
                tell(ui_, db::DbError{2091, {}, 0, {}});
                break;
            default:
                break;
        }
        ui_.messageBox(failed, ui::kIconStop, kError);
        return false;
    }
    if (!restore.swapIn()) {
        ui_.messageBox(failed, ui::kIconStop, kError);
        return false;
    }
    bool listed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folder.trimmed().compare(kDat, Qt::CaseInsensitive) == 0) {
            selected_ = int(i) + 1;
            listed = true;
        }
    }
    if (!listed) {
        appendRow(kPathToDb, kDat, false, QStringLiteral(" "));
        refresh_combo(int(entries_.size()) + 1);
    }
    if (openFolder(selectedFolder())) {
        restore.finish();
        closed_ = true;
        return true;
    }
    ui_.messageBox(failed, ui::kIconStop, kError);
    // Another program may have opened the restored folder since the swap; it stays then (the
    // former data is in the safety archive), so that nothing written there is lost.
    if (db::ExclusiveFolderUse restored(dat); restored) {
        restore.undo();
    } else {
        restore.finish();
    }
    return false;
}

}  // namespace vorn::shell
