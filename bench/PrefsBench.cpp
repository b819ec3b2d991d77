// The preferences store against the raw SQLite work it wraps.
#include "log/Log.h"
#include "prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch directory that is gone when the benchmark ends.
class ScratchDir {
public:
    ScratchDir()
    {
        std::random_device random;
        // The process id keeps parallel runs apart, and the random number separates the
        // directories of benchmarks within one process.
        _path = fs::temp_directory_path() /
                ("zoo-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(_path);
    }
    ~ScratchDir()
    {
        // Passing an error code stops a failed removal from throwing, which inside a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path File() const { return _path / "prefs.sqlite"; }

private:
    fs::path _path;
};

// The keys a settings screen would save in one frame.
const std::array<std::string, 20>& FrameKeys()
{
    // Built on the first call and kept until the process ends, so the raw benchmarks can bind
    // these characters without copying them.
    static const std::array<std::string, 20> keys = [] {
        std::array<std::string, 20> result;
        for (size_t i = 0; i < result.size(); ++i) result[i] = "settings.option" + std::to_string(i);
        return result;
    }();
    return keys;
}

void BM_PrefsRead(benchmark::State& state)
{
    platform::Log log;
    platform::PrefsStore store(log);
    for (int i = 0; i < 200; ++i) store.SetInt("settings.option" + std::to_string(i), i);
    store.Commit();
    // One of the 200 keys set above, so every timed read is a hit; the view avoids building a
    // string in the loop.
    const std::string_view key = "settings.option123";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_PrefsRead);

// Rewrites one key with a new value each time: the key stays pending, so nothing grows.
void BM_PrefsWrite(benchmark::State& state)
{
    platform::Log log;
    platform::PrefsStore store(log);
    for (int i = 0; i < 200; ++i) store.SetInt("settings.option" + std::to_string(i), i);
    const std::string_view key = "settings.option123";
    int value = 0;
    // The value rises each time, so no write repeats the one before it.
    for (auto _ : state) store.SetInt(key, ++value);
    benchmark::DoNotOptimize(store.PendingCount());
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsCommit20(benchmark::State& state)
{
    // Declared before the store so that it is destroyed after it: the directory goes only once the
    // store has let go of its file.
    ScratchDir dir;
    platform::Log log;
    platform::PrefsStore store(log);
    if (!store.OpenFile(dir.File())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The counter runs on across iterations: the first saves 1 to 20, the second 21 to 40, so
        // each key changes in every commit.
        for (const std::string& key : FrameKeys()) store.SetInt(key, ++value);
        if (!store.Commit()) {
            state.SkipWithError("commit failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}
BENCHMARK(BM_PrefsCommit20);

// A bare connection set up as the store sets up its own.
class RawPrefs {
public:
    explicit RawPrefs(const fs::path& file)
    {
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // With no timeout, a locked database fails at once instead of adding waiting time to the
        // measurement.
        sqlite3_busy_timeout(_db, 0);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // In WAL mode, NORMAL syncs at checkpoints rather than at every commit, which largely sets
        // the cost of a transaction.
        sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        // Statements are compiled against the schema, so the table has to exist before the upsert
        // and select are prepared.
        Prepare("BEGIN IMMEDIATE", begin);
        Prepare("COMMIT", commit);
        Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                upsert);
        Prepare("SELECT kind, value FROM prefs WHERE key = ?1", select);
    }
    ~RawPrefs()
    {
        // Finalizing a null statement does nothing, so one that failed to prepare needs no special
        // case.
        for (sqlite3_stmt* statement : {begin, commit, upsert, select}) sqlite3_finalize(statement);
        sqlite3_close_v2(_db);
    }
    RawPrefs(const RawPrefs&) = delete;
    RawPrefs& operator=(const RawPrefs&) = delete;

    // Writes all twenty keys in one transaction and leaves the caller's counter 20 higher, ready
    // for the next call. True only if every statement succeeded.
    bool Upsert20(int& value)
    {
        bool ok = Run(begin);
        for (const std::string& key : FrameKeys()) {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, ++value);
            // Run stands on the left so that a failed earlier step does not short-circuit the
            // remaining upserts; the commit below follows the same order.
            ok = Run(upsert) && ok;
        }
        return Run(commit) && ok;
    }

    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

private:
    void Prepare(const char* sql, sqlite3_stmt*& statement)
    {
        sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    }
    static bool Run(sqlite3_stmt* statement)
    {
        // Only statements that return no rows count as done here; the select yields a row, so its
        // caller steps it directly.
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(statement);
        return done;
    }

    sqlite3* _db = nullptr;
};

void BM_RawSqliteUpsert20(benchmark::State& state)
{
    ScratchDir dir;
    RawPrefs raw(dir.File());
    int value = 0;
    for (auto _ : state) {
        if (!raw.Upsert20(value)) {
            state.SkipWithError("transaction failed");
            break;
        }
    }
}
BENCHMARK(BM_RawSqliteUpsert20);

void BM_RawSqliteSelect(benchmark::State& state)
{
    ScratchDir dir;
    RawPrefs raw(dir.File());
    int value = 0;
    // Fills the table from 1 upwards, so the key at index 13 holds 14 and the select finds a row.
    raw.Upsert20(value);
    const std::string& key = FrameKeys()[13];
    for (auto _ : state) {
        sqlite3_bind_text(raw.select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Column 0 is the kind, column 1 the value.
        if (sqlite3_step(raw.select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(raw.select, 1));
        sqlite3_reset(raw.select);
    }
}
BENCHMARK(BM_RawSqliteSelect);

} // namespace
