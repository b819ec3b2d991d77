#pragma once
// The SQLite file behind the preferences store (private to platform/prefs).
//   PrefsOpenOutcome, PrefsOpenResult - what opening a file found, and why
//   PrefsDatabase                     - a connection open for writing: checks, load, commits
//   PrefsReader                       - a connection that only reads a file, never changing it
//
// Only a file that is no database, is corrupt, or is another program's counts as broken. Any
// other failure (cannot open, I/O error, disk full, read-only, busy, out of memory) may pass, so
// such a file is left as it is.

#include "prefs/PrefsTable.h"

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

enum class PrefsOpenOutcome {
    Opened,
    Corrupt,     // ours but damaged: salvage what still reads, then move it aside
    NotOurs,     // no database, or another program's: move it aside
    ReadOnly,    // may be read but not written (a read-only file, folder or disk): leave it as it is
    Unavailable, // cannot be used now: leave it as it is
};

struct PrefsOpenResult {
    PrefsOpenOutcome outcome = PrefsOpenOutcome::Opened;
    std::string reason; // completes "<file> ...", e.g. "is corrupt (...)"
};

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens `file` for reading and writing (creating it), checks that it is ours and sound, and
    // loads its rows into `table`. Writes nothing to a WAL file that has our complete schema
    // (others get it, in one transaction); a result other than Opened leaves the file's
    // contents as they were.
    PrefsOpenResult Open(const std::filesystem::path& file, Log& log, PrefsTable& table);

    // Writes the table's pending changes in one transaction: all of it or none of it.
    bool Write(const PrefsTable& table, std::string& error);
    // Inserts `rows` in one transaction (filling a fresh file).
    bool Insert(const std::vector<PrefsRow>& rows, std::string& error);
    // Checkpoints and leaves WAL mode, so the file stands alone, ready to be renamed.
    bool Detach(std::string& error);

private:
    int Prepare(const char* sql, sqlite3_stmt*& statement);
    bool Upsert(const std::string& key, const PrefsValue& value);
    bool Erase(const std::string& key);
    template <typename Body> bool Transaction(Body body, std::string& error);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _erase = nullptr;
    sqlite3_stmt* _eraseAll = nullptr;
};

// Reads a file without changing it. A plain read-only connection sees the latest commits; where
// one cannot start (a read-only folder, where SQLite cannot create the -shm it needs), an
// immutable open reads the main file, or a private copy does when the -wal still holds commits
// that an immutable open would miss.
class PrefsReader {
public:
    PrefsReader() = default;
    ~PrefsReader(); // closes, and removes the copy
    PrefsReader(const PrefsReader&) = delete;
    PrefsReader& operator=(const PrefsReader&) = delete;

    bool Open(const std::filesystem::path& file, std::string& error);
    sqlite3* Handle() const { return _db; }

    // Checks that the file is ours and sound, and loads its rows into `table`; from a corrupt
    // file, whatever still reads.
    PrefsOpenResult Load(PrefsTable& table);

private:
    bool TryOpen(const std::string& name, int flags, std::string& error);
    void Close();

    sqlite3* _db = nullptr;
    std::filesystem::path _copy; // folder of the private copy, if one was made
};

} // namespace platform
