#include "platform/db/writequeue.h"

#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <iterator>

namespace vorn::db {
namespace {

// The next number is stored in the first eight bytes and is drawn under a lock on them.
// Places are single bytes further on, one for every number, past anything the file holds;
// locks beyond the end of a file are allowed and cost nothing. A number is never given to a
// second place while the numbers last, and they last for 2^60 writes; a file that holds a
// number past them (a damaged one) starts again from 0.
constexpr off_t kNumberAt = 0;
constexpr off_t kNumberSize = 8;
constexpr off_t kPlacesAt = 4096;
constexpr std::uint64_t kNumbers = std::uint64_t(1) << 60;

off_t placeOf(std::uint64_t number) {
    return kPlacesAt + off_t(number);
}

// Locks of the open file (not of the process), so that two connections of one program queue
// like two programs, and closing one descriptor never drops another's place.
bool setLock(int fd, short type, off_t start, off_t length, bool wait) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

WriteQueue::~WriteQueue() {
    close();
}

bool WriteQueue::open(const QString& path) {
    close();
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

void WriteQueue::close() {
    if (fd_ >= 0) {
        ::close(fd_);  // gives back the place as well
        fd_ = -1;
    }
    inside_ = false;
}

bool WriteQueue::enter() {
    if (fd_ < 0 || inside_) {
        return inside_;
    }
    // Held only for a read and a write of the number; a program that dies holding it loses it.
    if (!setLock(fd_, F_WRLCK, kNumberAt, kNumberSize, true)) {
        return false;
    }
    // A new, short or damaged file gives some number: any will do, as long as each writer
    // leaves the next one to the writer after it.
    unsigned char stored[kNumberSize] = {};
    if (::pread(fd_, stored, kNumberSize, kNumberAt) != kNumberSize) {
        std::fill(std::begin(stored), std::end(stored), 0);
    }
    std::uint64_t number = qFromLittleEndian<quint64>(stored);
    if (number >= kNumbers) {
        number = 0;
    }
    if (setLock(fd_, F_WRLCK, placeOf(number), 1, false)) {
        qToLittleEndian<quint64>(number + 1, stored);
        if (::pwrite(fd_, stored, kNumberSize, kNumberAt) == kNumberSize) {
            inside_ = true;
            number_ = number;
        } else {
            setLock(fd_, F_UNLCK, placeOf(number), 1, false);
        }
    }
    setLock(fd_, F_UNLCK, kNumberAt, kNumberSize, false);
    return inside_;
}

bool WriteQueue::isBehindAnother() const {
    if (!inside_ || number_ == 0) {
        return false;
    }
    // Any place before ours that is still held: a writer that came earlier and is waiting or
    // writing. One that died has given its place back, and the writers before it still hold
    // theirs, so no one passes a live writer ahead of it.
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kPlacesAt;
    range.l_len = off_t(number_);
    // A question the system cannot answer ends the wait: the engine's lock still holds.
    if (::fcntl(fd_, F_OFD_GETLK, &range) != 0) {
        return false;
    }
    return range.l_type != F_UNLCK;
}

void WriteQueue::leave() {
    if (inside_) {
        setLock(fd_, F_UNLCK, placeOf(number_), 1, false);
        inside_ = false;
    }
}

}  // namespace vorn::db
