#pragma once

// The goods lines of a power of attorney not yet saved are written under a key of their
// editor's run. While the editor is open it holds the row lock of that key; the system gives a
// lock back when its program dies, so lines under a key that nobody holds were left by a run
// that ended without saving or cancelling, on whichever workstation, and can go.

#include "platform/db/rowlock.h"

#include <cstdint>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

class UnsavedLinesHold {
public:
    UnsavedLinesHold() = default;
    ~UnsavedLinesHold() { release(); }
    UnsavedLinesHold(const UnsavedLinesHold&) = delete;
    UnsavedLinesHold& operator=(const UnsavedLinesHold&) = delete;

    // Holds the key for this editor. False when the lock cannot be had; the lines are then
    // still kept, since no other program can take that lock either.
    bool acquire(db::Database& db, std::int64_t key);
    // To be called once the key's lines are saved or removed.
    void release();

private:
    db::RowLock lock_;
    QString path_;
};

// Removes the lines under unsaved keys that no open editor holds; the number of keys cleared.
int clearAbandonedLines(db::Database& db);

}  // namespace vorn::treasury
