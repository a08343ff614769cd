#pragma once

#include <QString>

namespace vorn::db {

// The advisory lock on kestro-2011.lock beside the database: every program that has the
// database open holds it shared; work that needs the database alone holds it exclusive.
class PresenceLock {
public:
    PresenceLock() = default;
    ~PresenceLock();
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

    // Takes the shared lock, waiting up to timeoutMs while another program holds it
    // exclusive. False (with errorText set) when the file cannot be made or the wait ends.
    bool acquireShared(const QString& path, int timeoutMs);
    // Turns the shared lock into an exclusive one without waiting. On refusal the shared
    // lock is held again, as before the call.
    bool tryExclusive();
    // Back from exclusive to shared.
    void releaseExclusive();
    void release();

    bool isHeld() const { return fd_ >= 0; }
    bool isExclusive() const { return exclusive_; }
    QString errorText() const { return error_; }

private:
    int fd_ = -1;
    bool exclusive_ = false;
    QString error_;
};

}  // namespace vorn::db
