#include "platform/db/tempfiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace vorn::db {
namespace {

std::atomic<std::int64_t> liveBytes{0};
sqlite3_vfs* engineVfs = nullptr;
sqlite3_vfs counting;
bool installed = false;

// A temporary file: ours in front, the engine's own right behind it in the same memory.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::int64_t size;
};

CountedFile* counted(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f);
}

// The file's extent is what the disk holds of it; it grows by writes and by the engine's
// hints (which it makes room for at once) and shrinks by a truncation.
void resize(CountedFile* f, std::int64_t size) {
    liveBytes += size - f->size;
    f->size = size;
}

int fileClose(sqlite3_file* f) {
    CountedFile* c = counted(f);
    const int rc = c->real->pMethods ? c->real->pMethods->xClose(c->real) : SQLITE_OK;
    resize(c, 0);
    return rc;
}
int fileRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return counted(f)->real->pMethods->xRead(counted(f)->real, p, n, at);
}
int fileWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    CountedFile* c = counted(f);
    const int rc = c->real->pMethods->xWrite(c->real, p, n, at);
    if (rc == SQLITE_OK && at + n > c->size) {
        resize(c, at + n);
    }
    return rc;
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    CountedFile* c = counted(f);
    const int rc = c->real->pMethods->xTruncate(c->real, size);
    if (rc == SQLITE_OK && size < c->size) {
        resize(c, size);
    }
    return rc;
}
int fileSync(sqlite3_file* f, int flags) {
    return counted(f)->real->pMethods->xSync(counted(f)->real, flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return counted(f)->real->pMethods->xFileSize(counted(f)->real, size);
}
int fileLock(sqlite3_file* f, int level) {
    return counted(f)->real->pMethods->xLock(counted(f)->real, level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return counted(f)->real->pMethods->xUnlock(counted(f)->real, level);
}
int fileReserved(sqlite3_file* f, int* out) {
    return counted(f)->real->pMethods->xCheckReservedLock(counted(f)->real, out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    CountedFile* c = counted(f);
    const int rc = c->real->pMethods->xFileControl(c->real, op, arg);
    if (rc == SQLITE_OK && op == SQLITE_FCNTL_SIZE_HINT) {
        const std::int64_t hint = *static_cast<sqlite3_int64*>(arg);
        if (hint > c->size) {
            resize(c, hint);
        }
    }
    return rc;
}
int fileSectorSize(sqlite3_file* f) {
    return counted(f)->real->pMethods->xSectorSize(counted(f)->real);
}
int fileDevice(sqlite3_file* f) {
    return counted(f)->real->pMethods->xDeviceCharacteristics(counted(f)->real);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    const sqlite3_io_methods* m = counted(f)->real->pMethods;
    if (m->iVersion < 3) {
        *p = nullptr;
        return SQLITE_OK;
    }
    return m->xFetch(counted(f)->real, at, n, p);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    const sqlite3_io_methods* m = counted(f)->real->pMethods;
    return m->iVersion < 3 ? SQLITE_OK : m->xUnfetch(counted(f)->real, at, p);
}

// Temporary files share no memory with other connections: the methods of shared memory are
// never asked of them.
const sqlite3_io_methods kCountedMethods = {
    3,        fileClose,  fileRead,     fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock, fileUnlock, fileReserved, fileControl, fileSectorSize, fileDevice, nullptr,
    nullptr,  nullptr,    nullptr,      fileFetch,   fileUnfetch,
};

constexpr int kTemporary = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL |
                           SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    if (name && !(flags & kTemporary)) {
        // A database or its journal: the engine's own file, in the room the engine gave us.
        return engineVfs->xOpen(engineVfs, name, f, flags, outFlags);
    }
    CountedFile* c = counted(f);
    c->base.pMethods = nullptr;
    c->real = reinterpret_cast<sqlite3_file*>(c + 1);
    c->real->pMethods = nullptr;
    c->size = 0;
    const int rc = engineVfs->xOpen(engineVfs, name, c->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (c->real->pMethods) {
            c->real->pMethods->xClose(c->real);
        }
        return rc;
    }
    c->base.pMethods = &kCountedMethods;
    return SQLITE_OK;
}

int remove(sqlite3_vfs*, const char* name, int syncDir) {
    return engineVfs->xDelete(engineVfs, name, syncDir);
}
int access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return engineVfs->xAccess(engineVfs, name, flags, out);
}
int fullPath(sqlite3_vfs*, const char* name, int n, char* out) {
    return engineVfs->xFullPathname(engineVfs, name, n, out);
}
void* dlOpen(sqlite3_vfs*, const char* name) {
    return engineVfs->xDlOpen(engineVfs, name);
}
void dlError(sqlite3_vfs*, int n, char* out) {
    engineVfs->xDlError(engineVfs, n, out);
}
void (*dlSym(sqlite3_vfs*, void* h, const char* name))(void) {
    return engineVfs->xDlSym(engineVfs, h, name);
}
void dlClose(sqlite3_vfs*, void* h) {
    engineVfs->xDlClose(engineVfs, h);
}
int randomness(sqlite3_vfs*, int n, char* out) {
    return engineVfs->xRandomness(engineVfs, n, out);
}
int sleep(sqlite3_vfs*, int us) {
    return engineVfs->xSleep(engineVfs, us);
}
int currentTime(sqlite3_vfs*, double* out) {
    return engineVfs->xCurrentTime(engineVfs, out);
}
int lastError(sqlite3_vfs*, int n, char* out) {
    return engineVfs->xGetLastError ? engineVfs->xGetLastError(engineVfs, n, out) : 0;
}
int currentTime64(sqlite3_vfs*, sqlite3_int64* out) {
    if (engineVfs->iVersion >= 2 && engineVfs->xCurrentTimeInt64) {
        return engineVfs->xCurrentTimeInt64(engineVfs, out);
    }
    double days = 0;
    const int rc = engineVfs->xCurrentTime(engineVfs, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

}  // namespace

bool countTemporaryFiles() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_initialize() != SQLITE_OK) {
            return;
        }
        engineVfs = sqlite3_vfs_find(nullptr);
        if (!engineVfs) {
            return;
        }
        counting = {};
        counting.iVersion = 2;
        // Room for our header in front of the engine's own file, aligned as it wants it.
        counting.szOsFile = int(sizeof(CountedFile)) + engineVfs->szOsFile;
        counting.mxPathname = engineVfs->mxPathname;
        counting.zName = "vorn-counted";
        counting.xOpen = open;
        counting.xDelete = remove;
        counting.xAccess = access;
        counting.xFullPathname = fullPath;
        counting.xDlOpen = dlOpen;
        counting.xDlError = dlError;
        counting.xDlSym = dlSym;
        counting.xDlClose = dlClose;
        counting.xRandomness = randomness;
        counting.xSleep = sleep;
        counting.xCurrentTime = currentTime;
        counting.xGetLastError = lastError;
        counting.xCurrentTimeInt64 = currentTime64;
        installed = sqlite3_vfs_register(&counting, 1) == SQLITE_OK;
    });
    return installed;
}

std::int64_t temporaryBytes() {
    return liveBytes.load();
}

}  // namespace vorn::db
