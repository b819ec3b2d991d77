#pragma once
// The persistent key-value preferences store (int, float and string values by key).
//   PrefsStore           - reads and writes hit an in-memory table at once; Commit() writes
//                          every change since the last commit in one SQLite transaction
//   DefaultPrefsFile()   - $XDG_DATA_HOME/zoo/prefs.sqlite, else ~/.local/share/zoo/prefs.sqlite
//
// Durability: the engine calls Commit() at the end of every frame, before a scene load and at
// quit, so a crash loses at most the frame in flight and never half of one. A file that cannot
// be opened, is not ours or is corrupt is moved aside (with its -wal and -shm files) and a fresh
// store starts; a directory that cannot be written keeps the store in memory. Both are logged.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Log;

std::filesystem::path DefaultPrefsFile();

class PrefsStore {
public:
    // A store that lives in memory only (tests, headless runs without a data directory).
    explicit PrefsStore(Log& log);
    ~PrefsStore(); // commits what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Switches to the SQLite file `file` (creating it and its directory) and loads its values
    // into memory; values set before are dropped. Returns false when the store stays in memory.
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

    using Value = std::variant<int, float, std::string>;
    // Every key and value, ordered by key (for dumps and debugging).
    std::vector<std::pair<std::string, Value>> Snapshot() const;

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A deleted key stays as an entry without a value until the deletion is committed, so an
    // entry never moves while it is pending and a write costs one lookup.
    struct Entry {
        std::optional<Value> value;
        bool pending = false;
    };
    using Table = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;
    // The entries changed since the last commit, each once (node addresses are stable).
    using Pending = std::vector<Table::value_type*>;

    struct Database;

    void Set(std::string_view key, Value value);
    void Close(); // commits what is pending, then lets the file go
    template <typename T> const T* Find(std::string_view key) const;

    Log& _log;
    Table _values;
    Pending _pending;
    bool _deleteAllPending = false;
    bool _commitFailureLogged = false;
    std::filesystem::path _file;
    std::unique_ptr<Database> _db;
};

} // namespace platform
