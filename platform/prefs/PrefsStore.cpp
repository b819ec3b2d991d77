/*
 * Keeps preferences in a table in memory and saves them to an SQLite file. OpenFile loads the
 * rows; from then on getters read memory only, while setters and deletions change memory and queue
 * each touched entry once in _pending. Commit writes the queue in a single transaction and clears
 * it only on success, so a failed commit leaves everything for the next try. Close commits one
 * last time. Without a usable file there is no Database, and the store goes on in memory. An
 * existing file judged broken is moved aside and a fresh one started.
 */
#include "prefs/PrefsStore.h"

#include "log/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Stamped into the file header so we never adopt another program's database ("ZooP").
constexpr int kPrefsApplicationId = 0x5A6F6F50;

// How a value's type is kept on disk, next to the value itself.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. Load relies on that when it checks the class against kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

enum class OpenOutcome {
    Opened,
    Broken,      // the file is unusable as it is: move it aside and start fresh
    Unavailable, // we cannot use the file right now (locked, out of memory): stay in memory
};

// The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes
// 5, SQLITE_BUSY. Every code not listed counts as Broken, which lets OpenFile move an existing
// file aside, so a passing condition belongs among the cases above the default.
OpenOutcome Classify(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: return OpenOutcome::Unavailable;
    default: return OpenOutcome::Broken;
    }
}

// The reset makes the statement ready for its next run and ends its hold on the database. The
// step's own code is returned, as callers compare it with SQLITE_DONE.
int Step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

bool Same(const PrefsStore::Value& a, const PrefsStore::Value& b)
{
    // Values of different types are never the same, so an int 1 replaced by a float 1.0 is a
    // change. It also makes std::get on b below valid.
    if (a.index() != b.index()) return false;
    // Bits, not ==: 0.0 and -0.0 differ, and a NaN equals itself.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Text of a column, embedded NULs included.
std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    // The byte count is asked for after the text, because fetching the text may convert it and
    // change its length.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Accurate to the second only, so two files moved within one second get the same stamp;
    // MoveAside adds a number then.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    // Looks at a link itself and not at its target, so a dangling link still counts as existing. A
    // path that can't be examined counts as missing.
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix)
{
    fs::path result = path;
    // Appends to the name without a separator, so prefs.sqlite becomes prefs.sqlite-wal.
    result += suffix;
    return result;
}

// Renames `file` and its -wal and -shm companions to `<file>.broken-<stamp>[.n]` (companions keep
// their suffix, so the moved file still opens with its journal). Empty when `file` can't be moved.
fs::path MoveAside(const fs::path& file, std::string& error)
{
    const std::string base = file.string() + ".broken-" + Stamp();
    fs::path target;
    for (int n = 1;; ++n) {
        // The first try has no number, the next ones end in .2, .3 and so on. A name is taken only
        // if its -wal and -shm forms are free too, so that the companions overwrite nothing.
        target = n == 1 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm"))) break;
    }
    std::error_code ec;
    // The main file goes first: if it can't be moved, the companions are still in place beside it.
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::string_view suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion)) fs::rename(companion, WithSuffix(target, suffix), ec);
    }
    return target;
}

} // namespace

// The open connection and the statements every commit reuses.
struct PrefsStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database()
    {
        // Statements are finalized before the connection closes. Finalizing null does nothing, so
        // this also suits a database whose Open stopped halfway.
        for (sqlite3_stmt* statement : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    // The handle is null when SQLite could not allocate it, and also before Open.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Takes the message from the connection's latest error, so it must be called before another
    // SQLite call replaces it.
    OpenOutcome Fail(int rc, std::string& reason) const
    {
        reason = "cannot be used (" + Error() + ")";
        return Classify(rc);
    }

    // Opens `file`, checks that it is ours and sound, and loads its rows into `values`.
    OpenOutcome Open(const fs::path& file, Log& log, Table& values, std::string& reason)
    {
        // A failed open usually still yields a handle, which the destructor closes. With NOMUTEX
        // the connection has no lock of its own, so two threads must not use it at once.
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
        sqlite3_extended_result_codes(db, 1);
        // Opening may wait out another instance's commit; a commit itself never waits (see below).
        sqlite3_busy_timeout(db, 200);
        // Until the file proves ours, closing must not checkpoint (and so rewrite) someone else's WAL.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        int applicationId = 0;
        // SQLite opens files lazily, so this first read is where a file that is no database shows
        // itself.
        if ((rc = QueryInt("PRAGMA application_id", applicationId)) != SQLITE_OK) return Fail(rc, reason);
        bool fresh = false;
        // Our id means an existing store. Any other nonzero id means another program's file. Zero
        // is the default, so the file counts as fresh only if it holds no tables or other objects.
        if (applicationId != kPrefsApplicationId) {
            if (applicationId != 0) {
                char id[16];
                std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(applicationId));
                reason = std::string("belongs to another application (application id ") + id + ")";
                return OpenOutcome::Broken;
            }
            int objects = 0;
            if ((rc = QueryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return Fail(rc, reason);
            if (objects != 0) {
                reason = "is a database of another application";
                return OpenOutcome::Broken;
            }
            fresh = true;
        }

        std::string check;
        // A sound file yields a single row, "ok". Otherwise the first row names a problem, and
        // that is the one put in the reason.
        if ((rc = QueryText("PRAGMA quick_check", check)) != SQLITE_OK) return Fail(rc, reason);
        if (check != "ok") {
            reason = "is corrupt (" + check + ")";
            return OpenOutcome::Broken;
        }

        std::string mode;
        if ((rc = QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(rc, reason);
        if (mode != "wal") log.Warning("prefs: " + file.string() + " stays in journal mode '" + mode + "', not WAL");
        // In WAL mode this syncs at checkpoints and not at every commit. A power cut may lose the
        // latest commits but does not corrupt the file.
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail(rc, reason);

        if (fresh) {
            // Table and id land together, so a file with our table always carries our id.
            const std::string setup = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                      ";PRAGMA application_id=" + std::to_string(kPrefsApplicationId) + ";COMMIT";
            if ((rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
                // Fail comes before the rollback, which would replace the error message.
                // sqlite3_exec stops at the statement that failed, so a transaction begun by the
                // setup text may still be open.
                const OpenOutcome outcome = Fail(rc, reason);
                if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return outcome;
            }
        } else if ((rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Fail(rc, reason);
        }

        // The chain stops at the first statement that fails, with its code in rc. Those already
        // prepared are finalized by the destructor.
        if ((rc = Prepare("BEGIN IMMEDIATE", begin)) != SQLITE_OK || (rc = Prepare("COMMIT", commit)) != SQLITE_OK ||
            (rc = Prepare("ROLLBACK", rollback)) != SQLITE_OK ||
            (rc = Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                          upsert)) != SQLITE_OK ||
            (rc = Prepare("DELETE FROM prefs WHERE key = ?1", erase)) != SQLITE_OK ||
            (rc = Prepare("DELETE FROM prefs", eraseAll)) != SQLITE_OK)
            return Fail(rc, reason);

        if ((rc = Load(file, log, values)) != SQLITE_OK) return Fail(rc, reason);
        // The file has proved to be ours, so closing may checkpoint its WAL again. An earlier
        // return leaves the setting on.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // A commit that meets a lock fails at once and is retried next frame, never stalling one.
        sqlite3_busy_timeout(db, 0);
        return OpenOutcome::Opened;
    }

    int Prepare(const char* sql, sqlite3_stmt*& statement)
    {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    }

    // Reads the first column of the first row. A query without rows returns SQLITE_DONE, which
    // callers treat as a failure because they compare with SQLITE_OK; result is then unchanged.
    int QueryInt(const char* sql, int& result)
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            result = sqlite3_column_int(statement, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    }

    int QueryText(const char* sql, std::string& result)
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            result = ColumnText(statement, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    }

    int Load(const fs::path& file, Log& log, Table& values)
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
        int skipped = 0;
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // Set back so that the loop condition lets the next step run. The loop ends with
            // SQLITE_DONE after the last row, or with the error that stopped it.
            rc = SQLITE_OK;
            // ColumnText would turn a NULL key into an empty string, which is a different, valid
            // key.
            if (sqlite3_column_type(statement, 0) == SQLITE_NULL) {
                ++skipped;
                continue;
            }
            std::string key = ColumnText(statement, 0);
            const int kind = sqlite3_column_int(statement, 1);
            const int type = sqlite3_column_type(statement, 2);
            // Kind and storage class must agree. A row where they don't falls through to the
            // skipped count and doesn't fail the load.
            if (kind == kKindInt && type == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
                // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX, 2147483647,
                // so it is skipped and not cut down to a wrong number.
                if (value >= INT_MIN && value <= INT_MAX) {
                    // The false marks the entry as not pending, since memory and disk agree.
                    values.insert_or_assign(std::move(key), Entry{static_cast<int>(value), false});
                    continue;
                }
            } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
                // SQLite keeps no NaN: it stores one as NULL.
                const float value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                        : static_cast<float>(sqlite3_column_double(statement, 2));
                values.insert_or_assign(std::move(key), Entry{value, false});
                continue;
            } else if (kind == kKindString && type == SQLITE_TEXT) {
                values.insert_or_assign(std::move(key), Entry{ColumnText(statement, 2), false});
                continue;
            }
            ++skipped;
        }
        sqlite3_finalize(statement);
        // Reaching the end of the rows is success here, while a real error goes on to the caller,
        // who discards what was loaded.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        if (rc == SQLITE_OK && skipped > 0)
            log.Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " + file.string());
        return rc;
    }

    bool Upsert(const std::string& key, const Value& value)
    {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so key and value
        // must stay alive and unchanged until the step has run. The length is passed, so embedded
        // NULs are kept.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindInt);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindFloat);
            // float -> double is exact, so the value comes back bit for bit.
            if (std::isnan(*f)) sqlite3_bind_null(upsert, 3);
            else sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kKindString);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        return Step(upsert) == SQLITE_DONE;
    }

    bool Erase(const std::string& key)
    {
        sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(erase) == SQLITE_DONE;
    }

    // All of it or none of it: any failure rolls the transaction back.
    bool Write(const Pending& pending, bool deleteAll, std::string& error)
    {
        // BEGIN IMMEDIATE takes the write lock at once, so another writer is met here, before any
        // row is touched.
        bool ok = Step(begin) == SQLITE_DONE;
        // Must come before the entries: DeleteAll empties the queue, so whatever is in it was set
        // or deleted afterwards and has to survive the wipe.
        if (ok && deleteAll) ok = Step(eraseAll) == SQLITE_DONE;
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            const auto& [key, entry] = **it;
            // An entry without a value stands for a deleted key.
            ok = entry.value ? Upsert(key, *entry.value) : Erase(key);
        }
        if (ok) ok = Step(commit) == SQLITE_DONE;
        if (!ok) {
            // Read before the rollback, which would replace the message.
            error = Error();
            // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing.
            // Autocommit is off only while a transaction is still open.
            if (!sqlite3_get_autocommit(db)) Step(rollback);
        }
        // The bound texts belong to entries that may be gone before the next commit.
        sqlite3_clear_bindings(upsert);
        sqlite3_clear_bindings(erase);
        return ok;
    }
};

fs::path DefaultPrefsFile()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used, so the file's place doesn't depend on
    // the working directory.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "zoo" / "prefs.sqlite";
    const char* home = std::getenv("HOME");
    // No home at all: an empty path, which OpenFile turns down, so the store stays in memory.
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / "zoo" / "prefs.sqlite";
}

PrefsStore::PrefsStore(Log& log) : _log(log) {}

PrefsStore::~PrefsStore()
{
    Close();
}

void PrefsStore::Close()
{
    // Without a file there is nothing to save, and the values stay in memory.
    if (!_db) return;
    const size_t pending = PendingCount();
    if (!Commit())
        _log.Error("prefs: " + std::to_string(pending) + " unsaved changes to " + _file.string() + " are lost");
    _db.reset();
    _file.clear();
}

bool PrefsStore::OpenFile(const fs::path& file)
{
    // Saves the changes still queued for the previous file, if one is open. What was only in
    // memory is then dropped: values set before this call are not carried into the new file.
    Close();
    _values.clear();
    _pending.clear();
    _deleteAllPending = false;
    _commitFailureLogged = false;

    const std::string name = file.string();
    // Clears the table as well, because Open may have loaded some rows before it failed.
    const auto stayInMemory = [&](const std::string& why) {
        _log.Error("prefs: " + why + "; keeping preferences in memory");
        _values.clear();
        _pending.clear();
        return false;
    };
    if (file.empty()) return stayInMemory("no preferences file given");

    std::error_code ec;
    const fs::path directory = file.parent_path();
    // create_directories returns false when the directory is already there, so the comma operator
    // makes the error code decide and not the return value.
    if (!directory.empty() && (fs::create_directories(directory, ec), ec))
        return stayInMemory("cannot create the data directory " + directory.string() + " for " + name + ": " +
                            ec.message());

    // Runs at most twice: a broken file is moved aside after the first try, and a second failure
    // gives up.
    for (bool firstTry = true;; firstTry = false) {
        // Asked before Open, which creates a missing file. If there was none, moving the new one
        // aside would not help, so the store stays in memory.
        const bool existed = Exists(file);
        auto db = std::make_unique<Database>();
        std::string reason;
        const OpenOutcome outcome = db->Open(file, _log, _values, reason);
        if (outcome == OpenOutcome::Opened) {
            _db = std::move(db);
            _file = file;
            return true;
        }
        db.reset(); // let go of the file before moving it
        _values.clear();
        if (outcome == OpenOutcome::Unavailable || !existed)
            return stayInMemory(name + " " + reason);
        if (!firstTry) return stayInMemory("cannot start fresh preferences: " + name + " " + reason);

        std::string moveError;
        const fs::path movedTo = MoveAside(file, moveError);
        if (movedTo.empty())
            return stayInMemory(name + " " + reason + " and cannot be moved aside (" + moveError + ")");
        _log.Error("prefs: " + name + " " + reason + "; moved it aside to " + movedTo.string() +
                   " and starting with fresh preferences");
    }
}

// Gives null for an unknown key, for one whose deletion is not yet committed, and for a value of
// another type. Nothing is converted: GetFloat on a key that holds an int returns the default.
template <typename T> const T* PrefsStore::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    return it == _values.end() || !it->second.value ? nullptr : std::get_if<T>(&*it->second.value);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void PrefsStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

// Rewriting the value a key already holds is no change, so a settings screen that writes every
// field every frame costs no disk traffic.
void PrefsStore::Set(std::string_view key, Value value)
{
    auto it = _values.find(key);
    // A new entry has no value, so it passes the check for sameness below and is always stored and
    // queued.
    if (it == _values.end()) it = _values.emplace(std::string(key), Entry{}).first;
    Entry& entry = it->second;
    if (entry.value && Same(*entry.value, value)) return;
    entry.value = std::move(value);
    // The flag keeps a key in the queue only once, and the queue holds no value of its own.
    // Setting 1 and then 2 before a commit writes one row, with 2.
    if (!entry.pending) {
        entry.pending = true;
        // The queue points into the table, so a queued entry must not be erased from _values
        // before its pointer leaves _pending.
        _pending.push_back(&*it);
    }
}

bool PrefsStore::HasKey(std::string_view key) const
{
    const auto it = _values.find(key);
    return it != _values.end() && it->second.value;
}

void PrefsStore::DeleteKey(std::string_view key)
{
    // A key not in memory is not on disk either, so there is nothing to record.
    const auto it = _values.find(key);
    if (it == _values.end() || !it->second.value) return;
    Entry& entry = it->second;
    // The entry stays in the table without a value, so that Commit still knows which row to
    // delete. If the key was never saved, the DELETE matches no row and still succeeds.
    entry.value.reset();
    if (!entry.pending) {
        entry.pending = true;
        _pending.push_back(&*it);
    }
}

void PrefsStore::DeleteAll()
{
    // Table and queue are emptied together, because the queue points into the table. With a set
    // after this call, the next commit wipes the rows and then writes that one key.
    _values.clear();
    _pending.clear();
    _deleteAllPending = true;
}

bool PrefsStore::Commit()
{
    if (!_deleteAllPending && _pending.empty()) return true;
    // Without a file the write is skipped and the queue is settled as if saved, so it doesn't grow
    // for as long as the store is in memory.
    if (_db) {
        std::string error;
        if (!_db->Write(_pending, _deleteAllPending, error)) {
            // Logs only the first of a run of failures, as retries may come every frame. A
            // successful write makes the next failure be logged again.
            if (!_commitFailureLogged)
                _log.Error("prefs: cannot save " + std::to_string(PendingCount()) + " changes to " + _file.string() +
                           " (" + error + "); retrying at the next commit");
            _commitFailureLogged = true;
            // Returns with queue and flags untouched, so the next commit tries the same changes
            // again.
            return false;
        }
        _commitFailureLogged = false;
    }
    // Each entry is queued once, so erasing one here leaves no second pointer to it later in the
    // loop.
    for (Table::value_type* changed : _pending) {
        if (changed->second.value) changed->second.pending = false;
        else _values.erase(_values.find(std::string_view(changed->first))); // the deletion is saved
    }
    _pending.clear();
    _deleteAllPending = false;
    return true;
}

// A pending DeleteAll counts as one change.
size_t PrefsStore::PendingCount() const
{
    return _pending.size() + (_deleteAllPending ? 1 : 0);
}

bool PrefsStore::IsPersistent() const
{
    return _db != nullptr;
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Snapshot() const
{
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(_values.size());
    for (const auto& [key, entry] : _values)
        if (entry.value) entries.emplace_back(key, *entry.value);
    // Sorting by key makes the result independent of the table's order. Keys waiting for deletion
    // were left out above, so reserve may have asked for a little too much.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

} // namespace platform
