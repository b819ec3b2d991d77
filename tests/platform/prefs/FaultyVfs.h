#pragma once
// A SQLite file layer that fails the way a machine in trouble does, for the files in one folder.
//   StoreFault  - which trouble
//   FaultyVfs   - wraps the default VFS and is the default while it lives, so code under test
//                 meets the fault without knowing; files elsewhere (a temporary copy) work.
//
// Everything here runs as root, which ignores file modes, so a read-only folder or a full disk
// cannot be made for real without privileges; this gives the same SQLite error codes.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace platform {

enum class StoreFault {
    CannotOpen,  // no file opens (as with every descriptor in use): SQLITE_CANTOPEN
    ReadError,   // every read fails: SQLITE_IOERR_READ
    DiskFull,    // writes fail with SQLITE_FULL, syncs with SQLITE_IOERR_FSYNC, and the -shm cannot grow
    ReadOnly,    // a read-only folder: files open read-only, new ones cannot be created
    Busy,        // another process holds the lock: SQLITE_BUSY
    OutOfMemory, // opening a file fails with SQLITE_NOMEM
};

const char* StoreFaultName(StoreFault fault);

class FaultyVfs {
public:
    FaultyVfs(std::filesystem::path folder, StoreFault fault);
    ~FaultyVfs(); // the real VFS is the default again; every connection must be closed by then
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    StoreFault Fault() const { return _fault; }
    sqlite3_vfs* Real() const { return _real; }
    // Whether `name` (as SQLite passes it) is in the faulty folder.
    bool Covers(const char* name) const;

private:
    std::string _folder; // with a trailing separator
    StoreFault _fault;
    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
};

} // namespace platform
