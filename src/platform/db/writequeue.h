#pragma once

#include <QString>

#include <cstdint>

namespace vorn::db {

// The order in which the programs on one database get to write: a queue kept in the file
// kestro-2011.queue beside it. The engine hands its write lock to whichever waiter happens to
// retry at the right moment, so a program that commits and begins again at once keeps the lock
// for as long as it writes, and the others wait out the whole lock wait. Here every writer
// draws the next number and waits until the writer with the number before it is done.
//
// A place is a lock on one byte of the file, held by the open file itself, so the system gives
// it back whenever a program dies, waiting or writing, and the writer behind it goes on. The
// queue never guards the data (the engine's lock still does); it only decides who asks next,
// and a program that cannot use it writes as before.
class WriteQueue {
public:
    WriteQueue() = default;
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Opens or makes the file. False when it cannot, and writers go without a queue.
    bool open(const QString& path);
    void close();

    // Draws the next number and takes its place. False, standing nowhere, when there is no
    // queue or the place is still held (more writers at once than the queue has places).
    bool enter();
    // Whether the writer that drew the number before ours still holds its place.
    bool isBehindAnother() const;
    void leave();
    bool isInside() const { return inside_; }

private:
    int fd_ = -1;
    bool inside_ = false;
    std::uint64_t number_ = 0;
};

}  // namespace vorn::db
