#include "shell/maintenance/data_restore.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/maintenance/data_archive.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace vorn::shell {
namespace {

QString containerName() {
    return QString::fromLatin1(db::kContainerName) + QStringLiteral(".db");
}

// The shallowest folders of an extracted archive that hold the container (its name in any
// case): one, or several of one depth that nothing tells apart, as when a program folder was
// archived with an old copy of its data beside dat\ or an archive holds both "dat" and "DAT".
// Empty when none holds it.
QStringList containerFolders(const QString& root) {
    if (QFileInfo::exists(QDir(root).filePath(containerName()))) {
        return {root};
    }
    QStringList best;
    qsizetype depth = 0;
    QDirIterator it(root, {containerName()}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString dir = QFileInfo(it.next()).absolutePath();
        const qsizetype d = dir.count(QLatin1Char('/'));
        if (best.isEmpty() || d < depth) {
            best = QStringList{dir};
            depth = d;
        } else if (d == depth && !best.contains(dir)) {
            best << dir;
        }
    }
    best.sort();
    return best;
}

// A container of this system holds the tables that every edition has kept, each with its key
// as the catalog declares it: the parameters (admin), the organisations (konfigb), the
// documents and their operations. Another program's file under our name has none of them, and
// neither has a container that was never brought to the catalog; restoring either would put
// an empty database in place of the data. The tables and columns that later editions added
// are not asked for: the upgrade adds them after the restore.
bool holdsTheSystemsTables(db::Database& db) {
    for (const char* name : {"admin", "konfigb", "documents", "operab"}) {
        const db::TableDef* table = schema::catalog().find(QString::fromLatin1(name));
        Q_ASSERT(table);
        if (!table || !db.tableExists(table->name)) {
            return false;
        }
        const auto key =
            std::find_if(table->columns.begin(), table->columns.end(),
                         [](const db::Column& c) { return c.type == db::ColumnType::AutoInt; });
        if (key != table->columns.end() &&
            !db.columnsOf(table->name).contains(key->name, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

// Sound and of this system; `newer` tells a container of a newer program, which this one's
// upgrade would take back to its own tables after the restore.
bool sound(const QString& folder, bool* newer) {
    db::OpenOptions o;
    o.create = false;
    o.busyTimeoutMs = 2000;
    // A database just opened has no handler: what the check finds is the caller's to tell.
    auto probe = db::Database::open(folder, o);
    if (!probe) {
        return false;
    }
    auto check = probe->scalar(u"PRAGMA quick_check");
    *newer = schemaLevel(*probe) > kSchemaLevel;
    return check && check->text() == QLatin1String("ok") && holdsTheSystemsTables(*probe);
}

}  // namespace

// A container whose name differs from ours only in case ("KESTRO-2011.DB", as a Windows
// copy may leave it) is not ours to open under that name: opening would take it for missing
// or damaged, and the program's own folder would get a new empty database beside it. The
// message that names it, or empty when the folder holds none such.
QString misnamedContainerText(const QString& folder) {
    const QString name = QString::fromLatin1(db::kContainerName) + QStringLiteral(".db");
    if (QFileInfo::exists(QDir(folder).filePath(name))) {
        return {};
    }
    const QStringList found = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& other : found) {
        if (other != name && other.compare(name, Qt::CaseInsensitive) == 0) {
            return QStringLiteral(
                       "Файл Базы данных назван \"%1\", а должен называться \"%2\": "
                       "имя пишется строчными буквами.\r\rПереименуйте файл:\r%3")
                .arg(other, name, QDir::toNativeSeparators(QDir(folder).filePath(other)));
        }
    }
    return {};
}

DataFolderRestore::DataFolderRestore(const QString& folder, const QString& stamp)
    : folder_(QDir::cleanPath(folder)), swap_(folder_, stamp) {}

bool DataFolderRestore::fail(Problem p, const QString& error) {
    problem_ = p;
    error_ = error;
    return false;
}

bool DataFolderRestore::keepSafety(const QString& safety) {
    // The folder is held alone and its container closed: its files are the data as it stands.
    archive::AddOptions options;
    options.skip = dataFolderLocks();
    const auto kept = archive::addFolder(safety, folder_, options);
    if (!kept.ok) {
        return fail(Problem::Safety, kept.error);
    }
    step("safety");
    return true;
}

bool DataFolderRestore::unpack(const QString& archive) {
    if (!swap_.begin()) {
        return fail(Problem::Mark, QStringLiteral("%1: не удалось записать отметку о замене папки")
                                       .arg(QDir::toNativeSeparators(folder_ + ".swap")));
    }
    marked_ = true;
    // An archive of another folder is refused by name before anything is written.
    archive::ExtractOptions options;
    options.requiredFile = containerName();
    const auto unpacked = archive::extract(archive, swap_.staging(), options);
    if (!unpacked.ok) {
        swap_.undo();
        return fail(Problem::Archive, unpacked.error);
    }
    const QStringList folders = containerFolders(swap_.staging());
    if (folders.isEmpty()) {
        swap_.undo();
        return fail(Problem::NoContainer,
                    QStringLiteral("%1: в архиве нет файла %2")
                        .arg(QDir::toNativeSeparators(archive), containerName()));
    }
    if (folders.size() > 1) {
        // Whichever of them were taken, the user would not know which data came back.
        QStringList named;
        for (const QString& f : folders) {
            named << QDir::toNativeSeparators(QDir(swap_.staging()).relativeFilePath(f));
        }
        swap_.undo();
        return fail(Problem::Archive,
                    QStringLiteral("%1: файл %2 есть в нескольких папках архива (%3), "
                                   "неизвестно, какую из них восстановить")
                        .arg(QDir::toNativeSeparators(archive), containerName(),
                             named.join(QStringLiteral(", "))));
    }
    found_ = folders.first();
    if (const QString misnamed = misnamedContainerText(found_); !misnamed.isEmpty()) {
        swap_.undo();
        return fail(Problem::Misnamed, misnamed);
    }
    bool newer = false;
    if (!sound(found_, &newer)) {
        swap_.undo();
        return fail(Problem::Damaged,
                    QStringLiteral("%1: база данных в архиве испорчена или не является базой "
                                   "этой программы")
                        .arg(QDir::toNativeSeparators(archive)));
    }
    if (newer) {
        swap_.undo();
        return fail(Problem::Newer,
                    QStringLiteral("%1: база данных в архиве обновлена более новой версией "
                                   "программы. Эта версия программы не может работать с ней: "
                                   "установите новую версию.")
                        .arg(QDir::toNativeSeparators(archive)));
    }
    return true;
}

bool DataFolderRestore::swapIn() {
    // The present folder steps aside whole, so a rollback puts back exactly it.
    const bool aside = swap_.stepAside();
    if (aside) {
        step("aside");
    }
    if (!aside || !swap_.moveIn(found_)) {
        swap_.undo();
        return fail(Problem::Swap, QStringLiteral("%1: не удалось заменить папку данных")
                                       .arg(QDir::toNativeSeparators(folder_)));
    }
    step("in");
    QDir().mkpath(QDir(folder_).filePath(QStringLiteral("tmp")));
    return true;
}

void DataFolderRestore::finish() {
    swap_.finish();
}

bool DataFolderRestore::undo() {
    return swap_.undo();
}

namespace {

const QString kNote = QStringLiteral("folder");

}  // namespace

QString restoreSafetyArchive() {
    return paths::local(QStringLiteral("save\\auto\\recovery.zip"));
}

SafetyCopy::SafetyCopy(const QString& safety, const QString& folder)
    : safety_(safety),
      run_(std::make_unique<RunFolder>(QFileInfo(safety).absolutePath(),
                                       QString::fromLatin1(kPrefix), RunFolder::LeftBehind::Keep)) {
    if (!run_->isValid()) {
        return;
    }
    copy_ = run_->filePath(QFileInfo(safety).fileName());
    QSaveFile note(run_->filePath(kNote));
    const QString part = copy_ + QStringLiteral(".part");
    // The copy takes its name only when whole: a copy under it is the safety archive as it was.
    whole_ = note.open(QIODevice::WriteOnly) && note.write(folder.toUtf8()) >= 0 && note.flush() &&
             note.commit() && QFile::copy(safety, part) && QFile::rename(part, copy_);
}

SafetyCopy::~SafetyCopy() {
    // Neither dropped nor put back: the restore ended before it replaced anything.
    putBack();
    if (run_ && run_->isValid()) {
        remove(run_->path());
    }
}

void SafetyCopy::remove(const QString& folder) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files)) {
        QFile::remove(f.filePath());
    }
    QDir(folder).removeRecursively();
}

void SafetyCopy::drop() {
    QFile::remove(copy_);
    whole_ = false;
}

bool SafetyCopy::putBack(const QString& copy, const QString& safety) {
    return std::rename(QFile::encodeName(copy).constData(),
                       QFile::encodeName(safety).constData()) == 0;
}

bool SafetyCopy::putBack() {
    if (!whole_ || !putBack(copy_, safety_)) {
        return false;
    }
    whole_ = false;
    return true;
}

std::vector<SafetyCopy::Recovered> SafetyCopy::recoverLeftBehind(const QString& safety) {
    std::vector<Recovered> out;
    const QDir beside(QFileInfo(safety).absolutePath());
    const QFileInfoList runs = beside.entryInfoList(
        {QString::fromLatin1(kPrefix) + "*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& run : runs) {
        if (!RunFolder::leftBehind(run.filePath())) {
            continue;
        }
        const QString copy = QDir(run.filePath()).filePath(QFileInfo(safety).fileName());
        QFile note(QDir(run.filePath()).filePath(kNote));
        if (!QFileInfo::exists(copy)) {
            // Cut before the copy was whole: the safety archive was not touched yet.
            remove(run.filePath());
            continue;
        }
        if (!note.open(QIODevice::ReadOnly)) {
            continue;  // a copy that names no folder is kept for whoever looks into it
        }
        Recovered r;
        r.folder = QString::fromUtf8(note.readAll());
        note.close();
        r.swap = DataFolderSwap::recover(r.folder);
        if (r.swap == DataFolderSwap::Recovery::Pending || DataFolderSwap::pending(r.folder) ||
            !QFileInfo(r.folder).isDir()) {
            // The folder is gone (or its disk not there), or still being worked on: whether the
            // restore took place is not known yet.
            r.swap = DataFolderSwap::Recovery::Pending;
            out.push_back(r);
            continue;
        }
        if (r.swap == DataFolderSwap::Recovery::Finished) {
            remove(run.filePath());
        } else if (putBack(copy, safety)) {
            r.putBack = true;
            remove(run.filePath());
        } else {
            continue;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace vorn::shell
