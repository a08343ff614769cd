#include "shell/maintenance/folder_swap.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vorn::shell {
namespace {

QString markOf(const QString& folder) {
    return QDir::cleanPath(folder) + QStringLiteral(".swap");
}

// The stamp of the swap that the mark names; empty when there is no mark or it names none.
QString markedStamp(const QString& folder) {
    QFile f(markOf(folder));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString stamp = QString::fromLatin1(f.read(64)).trimmed();
    static const QRegularExpression valid(QStringLiteral("^[0-9_]+$"));
    return valid.match(stamp).hasMatch() ? stamp : QString();
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

}  // namespace

DataFolderSwap::DataFolderSwap(const QString& folder, const QString& stamp)
    : folder_(QDir::cleanPath(folder)), stamp_(stamp) {}

QString DataFolderSwap::sibling(const char* kind) const {
    return folder_ + QLatin1Char('.') + QLatin1String(kind) + QLatin1Char('_') + stamp_;
}

QString DataFolderSwap::staging() const {
    return sibling("restore");
}

QString DataFolderSwap::aside() const {
    return sibling("old");
}

bool DataFolderSwap::begin() {
    QSaveFile mark(markOf(folder_));
    return mark.open(QIODevice::WriteOnly) && mark.write(stamp_.toLatin1() + '\n') >= 0 &&
           mark.flush() && mark.commit();
}

bool DataFolderSwap::stepAside() {
    return pending(folder_) && QDir().rename(folder_, aside());
}

bool DataFolderSwap::moveIn(const QString& restored) {
    return QDir().rename(restored, folder_);
}

void DataFolderSwap::removeLeftovers() {
    QDir(staging()).removeRecursively();
    QDir(sibling("failed")).removeRecursively();
    QFile::remove(markOf(folder_));
}

void DataFolderSwap::finish() {
    QDir(aside()).removeRecursively();
    removeLeftovers();
}

bool DataFolderSwap::undo() {
    if (exists(aside())) {
        // The restored folder steps aside in its turn before the former one comes back, so
        // that a kill between the two renames leaves the state that a start undoes.
        if (exists(folder_) && !QDir().rename(folder_, sibling("failed"))) {
            return false;
        }
        if (!QDir().rename(aside(), folder_)) {
            return false;
        }
    }
    removeLeftovers();
    return true;
}

bool DataFolderSwap::pending(const QString& folder) {
    return exists(markOf(folder));
}

DataFolderSwap::Recovery DataFolderSwap::recover(const QString& folder) {
    if (!pending(folder)) {
        return Recovery::None;
    }
    const QString stamp = markedStamp(folder);
    if (stamp.isEmpty()) {
        // A mark that names no swap: nothing can be put back from it.
        if (exists(folder)) {
            QFile::remove(markOf(folder));
            return Recovery::None;
        }
        return Recovery::Pending;
    }
    DataFolderSwap swap(folder, stamp);
    // The restore holds the present folder alone from before the mark to its end, and the
    // hold follows the folder aside: a folder that cannot be held is still being worked on.
    if (exists(swap.aside())) {
        db::ExclusiveFolderUse alone(swap.aside());
        if (!alone) {
            return exists(swap.folder_) ? Recovery::None : Recovery::Pending;
        }
        if (exists(swap.folder_)) {
            swap.finish();
            return Recovery::Finished;
        }
        return swap.undo() ? Recovery::Undone : Recovery::Pending;
    }
    if (!exists(swap.folder_)) {
        return Recovery::Pending;
    }
    // Cut before the first rename (or after the last): the folder is as it was, and only
    // the leftovers go, once nobody is at work in it.
    if (db::ExclusiveFolderUse alone(swap.folder_); alone) {
        swap.removeLeftovers();
    }
    return Recovery::None;
}

}  // namespace vorn::shell
