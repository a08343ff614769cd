#include "platform/db/presencelock.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vorn::db {

PresenceLock::~PresenceLock() { release(); }

bool PresenceLock::acquireShared(const QString& path, int timeoutMs) {
    release();
    QByteArray native = path.toLocal8Bit();
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = QStringLiteral("Нет доступа к файлу %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    int pause = 1;
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = QStringLiteral("Не удалось заблокировать %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return false;
        }
        if (timer.elapsed() >= timeoutMs) {
            error_ = QStringLiteral("База данных занята другим пользователем (%1)").arg(path);
            ::close(fd);
            return false;
        }
        QThread::msleep(pause);
        pause = std::min(pause * 2, 100);
    }
    fd_ = fd;
    exclusive_ = false;
    error_.clear();
    return true;
}

bool PresenceLock::tryExclusive() {
    if (fd_ < 0) {
        return false;
    }
    if (exclusive_) {
        return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        exclusive_ = true;
        return true;
    }
    // flock may drop the shared lock while converting; take it back.
    ::flock(fd_, LOCK_SH);
    return false;
}

void PresenceLock::releaseExclusive() {
    if (fd_ >= 0 && exclusive_) {
        ::flock(fd_, LOCK_SH);
        exclusive_ = false;
    }
}

void PresenceLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    exclusive_ = false;
}

}  // namespace vorn::db
