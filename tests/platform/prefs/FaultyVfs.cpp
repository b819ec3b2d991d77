/*
 * Puts a SQLite VFS in front of the default one and forwards its calls there, except where the
 * chosen fault applies to a file in the covered folder. The constructor registers it as the
 * default, so a later open lands in Open, which sets up a FaultyFile with the real file behind it
 * and installs kMethods. From then on SQLite's calls on that file reach the wrappers here, and
 * those that can fail ask Hit first. Folder and fault live in the FaultyVfs object, which VFS
 * calls find through pAppData and file calls through the pointer kept in each file, so the object
 * must outlive its connections.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace platform {

namespace {

// An open file: ours first, the real VFS's file right behind it.
struct FaultyFile {
    // Must stay the first member: SQLite knows the file by a pointer to this part, and Cast turns
    // that pointer back into the whole struct.
    sqlite3_file base;
    // Points into the same block of memory, just behind this struct; szOsFile makes room for it.
    sqlite3_file* real;
    const FaultyVfs* vfs;
    // Settled once in Open, because the later file calls get no name to check.
    bool covered; // lives in the faulty folder
};

FaultyFile* Cast(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file)
{
    return Cast(file)->real;
}

// The fault that applies to `file`, if it is in the faulty folder.
bool Hit(sqlite3_file* file, StoreFault fault)
{
    const FaultyFile* f = Cast(file);
    return f->covered && f->vfs->Fault() == fault;
}

int Close(sqlite3_file* file)
{
    return Real(file)->pMethods->xClose(Real(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    // Returns before the real read, so the buffer is left as it was.
    if (Hit(file, StoreFault::ReadError)) return SQLITE_IOERR_READ;
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (Hit(file, StoreFault::DiskFull)) return SQLITE_FULL;
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    if (Hit(file, StoreFault::DiskFull)) return SQLITE_IOERR_FSYNC;
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    // Taking a lock fails but Unlock still goes through, so a lock is refused and none gets stuck.
    if (Hit(file, StoreFault::Busy)) return SQLITE_BUSY;
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory)
{
    // The real VFS opens and grows the -shm itself, past any xOpen: fail it here as it would fail.
    if (Hit(file, StoreFault::ReadOnly)) return SQLITE_READONLY_CANTINIT;
    // Fails just when SQLite asks for the region to be created or grown; mapping what already
    // exists still works on a full disk.
    if (Hit(file, StoreFault::DiskFull) && extend) return SQLITE_IOERR_SHMSIZE;
    return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    if (Hit(file, StoreFault::Busy)) return SQLITE_BUSY;
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// Version 3 promises SQLite the shared-memory and the memory-mapping methods. The wrappers forward
// to them unconditionally, so the real VFS's files must have them too.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

const FaultyVfs& Self(sqlite3_vfs* vfs)
{
    return *static_cast<const FaultyVfs*>(vfs->pAppData);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    const FaultyVfs& self = Self(vfs);
    FaultyFile* f = Cast(file);
    // SQLite calls xClose after a failed xOpen when pMethods is set. Null here means the early
    // returns below leave nothing to close.
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->vfs = &self;
    // SQLite passes a null name for some temporary files; Covers says no to those, so they open
    // normally.
    f->covered = self.Covers(name);
    if (f->covered) {
        switch (self.Fault()) {
        case StoreFault::CannotOpen: return SQLITE_CANTOPEN;
        case StoreFault::OutOfMemory: return SQLITE_NOMEM;
        case StoreFault::ReadOnly: {
            int exists = 0;
            self.Real()->xAccess(self.Real(), name, SQLITE_ACCESS_EXISTS, &exists);
            // A file that does not exist would have to be created, which a read-only folder
            // refuses.
            if (!exists) return SQLITE_CANTOPEN;
            // Read-write and read-only exclude each other, so the first is cleared along with
            // create before read-only is added; the bits for the file's kind stay.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            break;
        }
        // ReadError, DiskFull and Busy let the file open and strike in the later calls on it.
        default: break;
        }
    }
    const int rc = self.Real()->xOpen(self.Real(), name, f->real, flags, outFlags);
    // Follows the real VFS even when its open failed: if it set its methods it expects a close,
    // and ours must then be set for SQLite to call it.
    if (f->real->pMethods) f->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    const FaultyVfs& self = Self(vfs);
    if (self.Covers(name) && self.Fault() == StoreFault::ReadOnly) return SQLITE_IOERR_DELETE;
    return self.Real()->xDelete(self.Real(), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
    return Self(vfs).Real()->xAccess(Self(vfs).Real(), name, flags, result);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return Self(vfs).Real()->xFullPathname(Self(vfs).Real(), name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name)
{
    return Self(vfs).Real()->xDlOpen(Self(vfs).Real(), name);
}

void DlError(sqlite3_vfs* vfs, int size, char* message)
{
    Self(vfs).Real()->xDlError(Self(vfs).Real(), size, message);
}

// Returns a pointer to a function that takes and returns nothing, as xDlSym is declared.
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return Self(vfs).Real()->xDlSym(Self(vfs).Real(), handle, symbol);
}

void DlClose(sqlite3_vfs* vfs, void* handle)
{
    Self(vfs).Real()->xDlClose(Self(vfs).Real(), handle);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out)
{
    return Self(vfs).Real()->xRandomness(Self(vfs).Real(), size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds)
{
    return Self(vfs).Real()->xSleep(Self(vfs).Real(), microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* now)
{
    return Self(vfs).Real()->xCurrentTime(Self(vfs).Real(), now);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* message)
{
    return Self(vfs).Real()->xGetLastError(Self(vfs).Real(), size, message);
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now)
{
    return Self(vfs).Real()->xCurrentTimeInt64(Self(vfs).Real(), now);
}

} // namespace

const char* StoreFaultName(StoreFault fault)
{
    switch (fault) {
    case StoreFault::CannotOpen: return "cannot open";
    case StoreFault::ReadError: return "I/O error on read";
    case StoreFault::DiskFull: return "disk full";
    case StoreFault::ReadOnly: return "read-only folder";
    case StoreFault::Busy: return "busy";
    case StoreFault::OutOfMemory: return "out of memory";
    }
    return "?";
}

// The canonical path has its links resolved and must exist, or this throws. Appending "" adds the
// trailing separator, so a folder /tmp/a does not cover /tmp/ab/x. The real VFS is looked up
// before ours is registered; afterwards the lookup would find ours.
FaultyVfs::FaultyVfs(std::filesystem::path folder, StoreFault fault)
    : _folder((std::filesystem::canonical(folder) / "").string()), _fault(fault), _real(sqlite3_vfs_find(nullptr))
{
    std::memset(&_vfs, 0, sizeof _vfs);
    _vfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file: our struct, then the real VFS's own
    // file.
    _vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + _real->szOsFile;
    _vfs.mxPathname = _real->mxPathname;
    _vfs.zName = "zoo-faulty";
    _vfs.pAppData = this;
    _vfs.xOpen = Open;
    _vfs.xDelete = Delete;
    _vfs.xAccess = Access;
    _vfs.xFullPathname = FullPathname;
    _vfs.xDlOpen = DlOpen;
    _vfs.xDlError = DlError;
    _vfs.xDlSym = DlSym;
    _vfs.xDlClose = DlClose;
    _vfs.xRandomness = Randomness;
    _vfs.xSleep = Sleep;
    _vfs.xCurrentTime = CurrentTime;
    _vfs.xGetLastError = GetLastError;
    _vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // Comes last, once the table is filled in; the 1 makes this the default VFS.
    sqlite3_vfs_register(&_vfs, 1);
}

FaultyVfs::~FaultyVfs()
{
    sqlite3_vfs_unregister(&_vfs);
    // Registers the real VFS as the default by name, since unregistering the default leaves the
    // choice of the next one open.
    sqlite3_vfs_register(_real, 1);
}

bool FaultyVfs::Covers(const char* name) const
{
    // A plain prefix test, so the -wal and -shm names beside a database, and files in subfolders,
    // are covered as well.
    return name && std::strncmp(name, _folder.c_str(), _folder.size()) == 0;
}

} // namespace platform
