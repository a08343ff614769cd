#include "platform/run_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace vorn {

RunFolder::RunFolder(const QString& parent, const QString& prefix, LeftBehind left) {
    QDir().mkpath(parent);
    if (left == LeftBehind::Clear) {
        clearLeftBehind(parent, prefix);
    }
    dir_ = std::make_unique<QTemporaryDir>(QDir(parent).filePath(prefix + "XXXXXX"));
    if (dir_->isValid()) {
        lock_ = std::make_unique<QLockFile>(filePath(QString::fromLatin1(kMark)));
        lock_->setStaleLockTime(0);
        lock_->tryLock(0);
    }
}

RunFolder::~RunFolder() {
    lock_.reset();  // the mark goes first, then the folder with it
    dir_.reset();
}

bool RunFolder::isValid() const {
    return dir_->isValid();
}

QString RunFolder::path() const {
    return dir_->path();
}

QString RunFolder::filePath(const QString& name) const {
    return dir_->filePath(name);
}

bool RunFolder::leftBehind(const QString& folder) {
    const QString mark = QDir(folder).filePath(QString::fromLatin1(kMark));
    if (QFileInfo::exists(mark)) {
        // Held by a running program only; a dead one's mark is taken over at once.
        QLockFile l(mark);
        l.setStaleLockTime(0);
        if (!l.tryLock(0)) {
            return false;
        }
        l.unlock();
        return true;
    }
    // Without a mark: a folder of an earlier build, or one being made this very moment, which a
    // few minutes tell apart.
    return QFileInfo(folder).lastModified().secsTo(QDateTime::currentDateTime()) > 600;
}

void RunFolder::clearLeftBehind(const QString& parent, const QString& prefix) {
    const QFileInfoList left = QDir(parent).entryInfoList(
        {prefix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& f : left) {
        if (leftBehind(f.filePath())) {
            QDir(f.filePath()).removeRecursively();
        }
    }
}

}  // namespace vorn
