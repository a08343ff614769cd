#pragma once

#include <QString>

namespace vorn::db {

// One row held for a change against the other programs on the database, as a record lock of
// the table engine would: a lock on a small file of its own in the folder kestro-2011.rows
// beside the database. The lock belongs to the open file, so the system gives it back when
// the program that holds it dies, and a second holder in the same program is refused like
// another program.
class RowLock {
public:
    RowLock() = default;
    ~RowLock();
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

    // Takes the row `key` of `table` in the database folder, trying again until `timeoutMs`
    // have passed. False when another holder keeps it that long or the file cannot be made;
    // a lock held before by this object is given back first.
    bool acquire(const QString& folder, const QString& table, const QString& key, int timeoutMs);
    void release();
    bool isHeld() const { return fd_ >= 0; }

    // The file that stands for the row.
    static QString pathOf(const QString& folder, const QString& table, const QString& key);

private:
    int fd_ = -1;
};

}  // namespace vorn::db
