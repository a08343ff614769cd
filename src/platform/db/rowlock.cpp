#include "platform/db/rowlock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace vorn::db {
namespace {

// The lock of the open file, not of the process: two windows of one program exclude each
// other, and closing one descriptor never drops another's lock.
bool tryLock(int fd) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    while (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

RowLock::~RowLock() {
    release();
}

QString RowLock::pathOf(const QString& folder, const QString& table, const QString& key) {
    // Keys are codes typed by users: spelt out in hexadecimal, any key makes a file name.
    return QDir(folder).filePath(QStringLiteral("kestro-2011.rows/") + table.toLower() +
                                 QLatin1Char('-') + QString::fromLatin1(key.toUtf8().toHex()) +
                                 QStringLiteral(".lock"));
}

bool RowLock::acquire(const QString& folder, const QString& table, const QString& key,
                      int timeoutMs) {
    release();
    const QString path = pathOf(folder, table, key);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // The file is never removed: another program may be about to lock it.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    int pause = 1;
    while (!tryLock(fd)) {
        if ((errno != EAGAIN && errno != EACCES) || timer.elapsed() >= timeoutMs) {
            ::close(fd);
            return false;
        }
        QThread::msleep(pause);
        pause = std::min(pause * 2, 100);
    }
    fd_ = fd;
    return true;
}

void RowLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);  // gives the lock back with it
        fd_ = -1;
    }
}

}  // namespace vorn::db
