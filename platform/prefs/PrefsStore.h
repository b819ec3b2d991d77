#pragma once
// The persistent key-value preferences store (int, float and string values by key).
//   PrefsStore           - reads and writes hit an in-memory table at once; Commit() writes
//                          every change since the last commit in one SQLite transaction
//   DefaultPrefsFile()   - $XDG_DATA_HOME/zoo/prefs.sqlite, else ~/.local/share/zoo/prefs.sqlite
//
// Durability: the engine calls Commit() at the end of every frame, before a scene load and at
// quit, so a crash loses at most the frame in flight and never half of one.
//
// Opening: only a file that is no database, is corrupt or is another program's is moved aside
// (with its -wal and -shm files) for a fresh store; from a corrupt one, every entry that still
// reads is carried over first, and the log says how many were lost. Any other failure (cannot
// open, I/O error, disk full, read-only, busy, out of memory) may pass, so it leaves the file
// exactly as it is: the store plays on in memory, from the file's values where they can still
// be read, and says once that progress is not being saved (for a file it may only read, or one
// in a folder it may not write: that changes will not be saved). The next start tries again.

#include "prefs/PrefsTable.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Log;
class PrefsDatabase;

std::filesystem::path DefaultPrefsFile();

class PrefsStore {
public:
    // A store that lives in memory only (tests, headless runs without a data directory).
    explicit PrefsStore(Log& log);
    ~PrefsStore(); // commits what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Switches to the SQLite file `file` (creating it and its directory) and loads its values
    // into memory; values set before are dropped. Returns false when the store stays in memory
    // (see Opening above).
    bool OpenFile(const std::filesystem::path& file);

    // Reading a missing key, or a key that holds another type, returns the default.
    // Writing the value a key already holds (same type, same bits) is not a change.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction. A failure is logged once (until a commit
    // succeeds again) and the changes stay pending for the next call. True when nothing is
    // left pending.
    bool Commit();
    size_t PendingCount() const;

    bool IsPersistent() const; // backed by a file
    const std::filesystem::path& File() const { return _file; }

    using Value = PrefsValue;
    // Every key and value, ordered by key (for dumps and debugging).
    std::vector<std::pair<std::string, Value>> Snapshot() const;

private:
    void Close(); // commits what is pending, then lets the file go
    // Logs the one line that says the store plays on in memory, and why; `readOnly` when the
    // file could be read but not written.
    bool KeepInMemory(const std::string& why, bool readOnly = false);
    bool PlayOnFromFile(const std::filesystem::path& file, const std::string& why, bool readOnly);
    bool Replace(const std::filesystem::path& file, const std::string& reason, bool corrupt);
    template <typename T> const T* Find(std::string_view key) const;

    Log& _log;
    PrefsTable _table;
    bool _commitFailureLogged = false;
    std::filesystem::path _file;
    std::unique_ptr<PrefsDatabase> _db;
};

} // namespace platform
