// The preferences store against the raw SQLite work it wraps.
#include "log/Log.h"
#include "prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch directory that is gone when the benchmark ends.
class ScratchDir {
public:
    // Joins the process id and a random number, so the folder shared by the start-up benchmarks
    // and one made by a single benchmark get separate names.
    ScratchDir()
    {
        std::random_device random;
        _path = fs::temp_directory_path() /
                ("zoo-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(_path);
    }
    ~ScratchDir()
    {
        // The error_code overload reports failure without throwing, which matters in a destructor;
        // a folder that can't be removed is simply left behind.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path File() const { return _path / "prefs.sqlite"; }

private:
    fs::path _path;
};

// The keys a settings screen would save in one frame.
const std::array<std::string, 20>& FrameKeys()
{
    // Built on the first call and kept until exit, so later calls cost no string building and
    // pointers into the keys stay valid.
    static const std::array<std::string, 20> keys = [] {
        std::array<std::string, 20> result;
        for (size_t i = 0; i < result.size(); ++i) result[i] = "settings.option" + std::to_string(i);
        return result;
    }();
    return keys;
}

// Reads with no file opened: the 200 values are set in memory, and key 123 is among them, so each
// read is a hit.
void BM_PrefsRead(benchmark::State& state)
{
    platform::Log log;
    platform::PrefsStore store(log);
    for (int i = 0; i < 200; ++i) store.SetInt("settings.option" + std::to_string(i), i);
    store.Commit();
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
    // Counting up makes each write differ from the one before it, starting with 1 over the stored
    // 123.
    for (auto _ : state) store.SetInt(key, ++value);
    benchmark::DoNotOptimize(store.PendingCount());
}
BENCHMARK(BM_PrefsWrite);

// Times twenty sets and one commit against a real file; BM_RawSqliteUpsert20 writes the same keys
// and the same run of values through bare SQLite.
void BM_PrefsCommit20(benchmark::State& state)
{
    ScratchDir dir;
    platform::Log log;
    platform::PrefsStore store(log);
    if (!store.OpenFile(dir.File())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // Carries on across iterations: the first writes 1 to 20, the next 21 to 40, so every key
    // changes in every commit.
    int value = 0;
    for (auto _ : state) {
        for (const std::string& key : FrameKeys()) store.SetInt(key, ++value);
        if (!store.Commit()) {
            state.SkipWithError("commit failed");
            // SkipWithError doesn't leave the loop by itself, so the break is needed.
            break;
        }
    }
}
BENCHMARK(BM_PrefsCommit20);

// --- Start-up --------------------------------------------------------------------------------

// Stores on disk for the start-up benchmarks, each built once (a million keys take seconds) and
// removed when the benchmarks end.
class StoreFiles {
public:
    // Created on first use and destroyed at program exit, when its ScratchDir member removes the
    // files.
    static StoreFiles& Get()
    {
        static StoreFiles files;
        return files;
    }

    // A store of `count` keys named like the game's save keys, ints, floats and short strings.
    const fs::path& WithKeys(int64_t count)
    {
        const std::string name = "keys-" + std::to_string(count);
        // The library may call a benchmark function several times while it settles the iteration
        // count; the lookup by name keeps those calls from building the store again.
        if (_built.count(name) == 0) {
            Build(name, [count](platform::PrefsStore& store) {
                for (int64_t i = 0; i < count; ++i) {
                    const std::string key = "zoo.object" + std::to_string(i) + "_currentCost";
                    // The remainder picks the type: 3 stores the int 3, 4 stores the float 2.0,
                    // and 20 stores the string "level3", since 20 % 17 is 3.
                    if (i % 3 == 0) store.SetInt(key, static_cast<int>(i));
                    else if (i % 3 == 1) store.SetFloat(key, static_cast<float>(i) * 0.5f);
                    else store.SetString(key, "level" + std::to_string(i % 17));
                }
            });
        }
        // References to map values stay valid when other stores are added later, so callers may
        // hold on to the path.
        return _built[name];
    }

    // A store of one string value of `bytes` bytes, and a few small keys.
    const fs::path& WithLargeValue(int64_t bytes)
    {
        const std::string name = "value-" + std::to_string(bytes);
        if (_built.count(name) == 0) {
            Build(name, [bytes](platform::PrefsStore& store) {
                store.SetString("save.blob", std::string(static_cast<size_t>(bytes), 'z'));
                store.SetInt("Money", 100);
                store.SetFloat("AudioSettingsManager.MasterVolume", 0.5f);
            });
        }
        return _built[name];
    }

private:
    // Opens, fills and commits, then records the path. The store is local, so it is destroyed
    // before a benchmark opens the same file.
    template <typename Fill> void Build(const std::string& name, Fill fill)
    {
        fs::path file = _dir.File().parent_path() / (name + ".sqlite");
        platform::Log log;
        platform::PrefsStore store(log);
        store.OpenFile(file);
        fill(store);
        store.Commit();
        _built[name] = std::move(file);
    }

    ScratchDir _dir;
    std::map<std::string, fs::path> _built;
};

// Opening a store file: checks, load into memory, ready to play. Closing is not timed.
void OpenTimed(benchmark::State& state, const fs::path& file)
{
    platform::Log log;
    size_t entries = 0;
    for (auto _ : state) {
        // Held by pointer so that it can be destroyed at a chosen moment, while the timer is
        // paused.
        auto store = std::make_unique<platform::PrefsStore>(log);
        if (!store->OpenFile(file)) {
            state.SkipWithError("cannot open the store");
            break;
        }
        state.PauseTiming();
        entries = store->Snapshot().size();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_PrefsOpen(benchmark::State& state)
{
    // The file is built, if need be, while the argument is evaluated, before the timed loop
    // starts.
    OpenTimed(state, StoreFiles::Get().WithKeys(state.range(0)));
}
BENCHMARK(BM_PrefsOpen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PrefsOpenLargeValue(benchmark::State& state)
{
    OpenTimed(state, StoreFiles::Get().WithLargeValue(state.range(0)));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// 400 << 20 is 419,430,400 bytes, or 400 MiB, which still fits in an int.
BENCHMARK(BM_PrefsOpenLargeValue)->Arg(400 << 20)->Unit(benchmark::kMillisecond);

// A read of a key loaded from the file (a binary search in the loaded entries).
void BM_PrefsReadLoaded(benchmark::State& state)
{
    platform::Log log;
    platform::PrefsStore store(log);
    if (!store.OpenFile(StoreFiles::Get().WithKeys(state.range(0)))) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::string key = "zoo.object" + std::to_string(state.range(0) / 2 + 1) + "_currentCost";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat(key));
}
BENCHMARK(BM_PrefsReadLoaded)->Arg(1000)->Arg(1000000);

// The SQLite work inside an open, on its own: the page check, and stepping over every row.
void BM_RawSqliteOpenWork(benchmark::State& state)
{
    const fs::path& file = StoreFiles::Get().WithKeys(state.range(0));
    const char* sql = state.range(1) == 0 ? "PRAGMA quick_check" : "SELECT key, kind, value FROM prefs ORDER BY key";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Prepared and finalized inside the loop, so each iteration also pays for compiling the
        // statement.
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    state.SetLabel(state.range(1) == 0 ? "quick_check" : "read every row");
}
BENCHMARK(BM_RawSqliteOpenWork)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// A bare connection set up as the store sets up its own.
class RawPrefs {
public:
    // The table must exist before the statements are prepared, because SQLite compiles them
    // against the current schema.
    explicit RawPrefs(const fs::path& file)
    {
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Zero turns off waiting: a locked database gives SQLITE_BUSY at once instead of adding
        // sleep to the timings.
        sqlite3_busy_timeout(_db, 0);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // In WAL mode, NORMAL leaves syncing to checkpoints, so an ordinary commit doesn't wait
        // for the disk.
        sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        Prepare("BEGIN IMMEDIATE", begin);
        Prepare("COMMIT", commit);
        Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                upsert);
        Prepare("SELECT kind, value FROM prefs WHERE key = ?1", select);
    }
    ~RawPrefs()
    {
        // Statements go before their connection; finalizing one that is still null does nothing.
        for (sqlite3_stmt* statement : {begin, commit, upsert, select}) sqlite3_finalize(statement);
        sqlite3_close_v2(_db);
    }
    RawPrefs(const RawPrefs&) = delete;
    RawPrefs& operator=(const RawPrefs&) = delete;

    bool Upsert20(int& value)
    {
        bool ok = Run(begin);
        for (const std::string& key : FrameKeys()) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds here
            // because the keys live until exit.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, ++value);
            // Run stands on the left of && so it executes even after an earlier failure; the
            // commit below follows the same pattern.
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
        // Only SQLITE_DONE counts as success, so this suits statements that return no rows; the
        // select is stepped by its benchmark.
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        // Resetting readies the statement for new bindings and another step.
        sqlite3_reset(statement);
        return done;
    }

    sqlite3* _db = nullptr;
};

// The first iteration inserts twenty rows; later ones take the ON CONFLICT branch, so the table
// stays at twenty.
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
    raw.Upsert20(value);
    const std::string& key = FrameKeys()[13];
    for (auto _ : state) {
        sqlite3_bind_text(raw.select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Column 1 is the value, after kind; the single fill numbered the keys from 1, so key 13
        // holds 14.
        if (sqlite3_step(raw.select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(raw.select, 1));
        // Without the reset, the next bind would fail because the statement is still in the middle
        // of a run.
        sqlite3_reset(raw.select);
    }
}
BENCHMARK(BM_RawSqliteSelect);

} // namespace
