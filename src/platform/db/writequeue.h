#pragma once

#include <QString>

#include <cstdint>

namespace vorn::db {

// The order in which the programs on one database get to write: a queue kept in the file
// kestro-2011.queue beside it. The engine hands its write lock to whichever waiter happens to
// retry at the right moment, so a program that commits and begins again at once keeps the lock
// for as long as it writes, and the others wait out the whole lock wait. Here every writer
// draws the next number and waits until every writer with a number before it is done.
//
// A place is a lock on one byte of the file, held by the open file itself, so the system gives
// it back whenever a program dies, waiting or writing, and the writers behind it wait only for
// those still ahead. The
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
    // queue or the place is still held (the file's number written back behind its back).
    bool enter();
    // Whether a writer that drew a number before ours still holds its place.
    bool isBehindAnother() const;
    void leave();
    bool isInside() const { return inside_; }
    // The number drawn, while inside: the order in which the writers get their turns.
    std::uint64_t number() const { return number_; }

private:
    int fd_ = -1;
    bool inside_ = false;
    std::uint64_t number_ = 0;
};

}  // namespace vorn::db
