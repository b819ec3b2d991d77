/*
 * Tests PrefsStore against real SQLite files. Most tests work in a temporary folder of their own:
 * they write a store, then damage it, lock it, kill its writer or put a failing file layer or
 * mount beneath it, and compare what a new store reads with the entries expected in key order.
 * Stores sharing the fixture's log are counted through its sink, while OnDisk and the child
 * processes keep logs of their own so those counts stay exact. Children report by exit status,
 * because a failed expectation inside them would not reach the parent. The key-stepping helpers
 * and the default file location are tested on their own.
 */
#include "prefs/PrefsStore.h"

#include "FaultyVfs.h"
#include "log/Log.h"
#include "prefs/PrefsFiles.h"
#include "prefs/PrefsRows.h"

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Value = PrefsStore::Value;
using Entries = std::vector<std::pair<std::string, Value>>;

// A plain second connection, for what another process or program would do to the file.
class RawDb {
public:
    // Creates the file when it is missing, which is how some tests make a foreign database. It
    // uses whatever VFS is the default at that moment.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The message stays null when nothing went wrong, and freeing null does nothing.
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Gives the first column of the first row, or -1 when the statement does not compile or
    // returns no row, so a missing table shows up as a wrong number instead of a crash.
    int QueryInt(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        int result = -1;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return result;
    }
    sqlite3* Handle() { return _db; }

private:
    sqlite3* _db = nullptr;
};

// A file that cannot be opened reads as an empty string, so comparing two results does not prove
// that either file exists.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::uint32_t Bits(float f)
{
    // Comparing bits tells -0.0 from 0.0 and lets a NaN equal itself; == on floats does neither.
    return std::bit_cast<std::uint32_t>(f);
}

// Checks `store` holds exactly `expected` under `key`: its own getter returns it, the others
// return their defaults.
void ExpectHolds(const PrefsStore& store, const std::string& key, const Value& expected)
{
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(store.HasKey(key));
    // One of the three pointers is set and the other two are null. For an expected int 42, GetInt
    // must give 42 while GetFloat gives its default 0.25 and GetString gives "fallback".
    const int* i = std::get_if<int>(&expected);
    const float* f = std::get_if<float>(&expected);
    const std::string* s = std::get_if<std::string>(&expected);
    EXPECT_EQ(store.GetInt(key, -7), i ? *i : -7);
    EXPECT_EQ(Bits(store.GetFloat(key, 0.25f)), Bits(f ? *f : 0.25f));
    EXPECT_EQ(store.GetString(key, "fallback"), s ? *s : std::string("fallback"));
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // Process id and random numbers keep test runs going on at the same time out of each
        // other's folders.
        _dir = fs::temp_directory_path() /
               ("zoo-prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(_dir);
        _file = _dir / "prefs.sqlite";
        _log.AddSink(&_sink);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Opens the fixture's file and expects that to succeed. The store's destructor saves what is
    // still pending, so many tests save by resetting the pointer or leaving the scope instead of
    // calling Commit.
    std::unique_ptr<PrefsStore> OpenStore()
    {
        auto store = std::make_unique<PrefsStore>(_log);
        EXPECT_TRUE(store->OpenFile(_file));
        return store;
    }

    // What a fresh process would read from the file.
    Entries OnDisk()
    {
        // A log of its own keeps this reopening out of the counts that Errors gives.
        Log log;
        CapturingSink sink;
        log.AddSink(&sink);
        PrefsStore store(log);
        EXPECT_TRUE(store.OpenFile(_file));
        EXPECT_EQ(ErrorCount(sink, ""), 0u) << "reopening logged an error";
        return store.Snapshot();
    }

    static size_t ErrorCount(const CapturingSink& sink, std::string_view text)
    {
        // An empty text is found in any string, so ErrorCount(sink, "") counts all errors.
        return static_cast<size_t>(std::count_if(sink.Entries().begin(), sink.Entries().end(), [&](const LogEntry& e) {
            return e.level == LogLevel::Error && e.text.find(text) != std::string::npos;
        }));
    }
    size_t Errors(std::string_view text = "") const { return ErrorCount(_sink, text); }

    std::vector<fs::path> MovedAside() const
    {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            // A store moved aside may take its -wal and -shm along under the same new name;
            // skipping those makes one moved store count once.
            if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
                moved.push_back(entry.path());
        }
        return moved;
    }

    // A store of `count` keys of every type, closed cleanly (no -wal left); returns what it holds.
    Entries BuildStore(size_t count)
    {
        Entries stored;
        Log log;
        PrefsStore store(log);
        EXPECT_TRUE(store.OpenFile(_file));
        for (size_t i = 0; i < count; ++i) {
            char key[32];
            // Four padded digits make key order the same as number order, so the returned entries
            // are already sorted the way Snapshot sorts them, up to 10000 keys.
            std::snprintf(key, sizeof key, "key%04zu", i);
            const int n = static_cast<int>(i);
            // Types rotate by i % 3: key 3 holds the int 21, key 4 the float 4.5, key 5 three
            // hundred 'f' followed by "key0005". The long strings spread a few hundred keys over
            // several pages, which the damage tests rely on.
            Value value = i % 3 == 0 ? Value(n * 7) : i % 3 == 1 ? Value(0.5f + static_cast<float>(n))
                                                                 : Value(std::string(300, static_cast<char>('a' + n % 26)) + key);
            if (const int* v = std::get_if<int>(&value)) store.SetInt(key, *v);
            else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
            stored.emplace_back(key, value);
        }
        // Nothing was committed by hand: the store's destructor saves and closes the file as the
        // function returns.
        return stored;
    }

    // Runs `session` on the store in a child process, which is then killed without any cleanup,
    // the way a crash ends a game. `session` returns false when something it needs failed.
    void RunAndGetKilled(const std::function<bool(PrefsStore&)>& session)
    {
        // The store is opened after the fork, inside the child, because a SQLite connection must
        // not be carried across a fork.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Log log;
            PrefsStore store(log);
            // _exit skips destructors, so a child that stops here commits nothing more. The codes
            // 2 and 3 tell a failed open from a failed session in the assertion message below.
            if (!store.OpenFile(_file)) _exit(2);
            if (!session(store)) _exit(3);
            // This signal cannot be caught, so the store's destructor does not run: pending
            // changes are dropped, and the -wal is neither copied back nor removed.
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Commits one frame's writes in a child that is killed right after, so they stay in the -wal.
    void CommitAndGetKilled(const std::function<void(PrefsStore&)>& frame)
    {
        RunAndGetKilled([&](PrefsStore& store) {
            frame(store);
            return store.Commit();
        });
        // If the commit had gone straight into the main file, the crash cases would pass without
        // testing a left-over -wal.
        ASSERT_GT(fs::file_size(Wal()), 0u);
    }

    // Appends to a copy, so _file itself keeps its name.
    fs::path Wal() const { return fs::path(_file) += "-wal"; }

    // An empty folder with a healthy store of 12 keys; `afterACrash`, the last session was
    // killed, leaving its commit of one more key in the -wal. Returns what the store holds.
    Entries StartOver(bool afterACrash)
    {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Entries stored = BuildStore(12);
        if (afterACrash) {
            // A commit of its own in a killed child, so "late" is in the -wal and not in the main
            // file, which BuildStore closed cleanly.
            CommitAndGetKilled([](PrefsStore& store) { store.SetString("late", "from the -wal"); });
            stored.emplace_back("late", std::string("from the -wal"));
            std::sort(stored.begin(), stored.end());
        }
        return stored;
    }

    // Gives every entry of a closed store a value of several pages, so the pages that lead to
    // the leaves hold some of them too.
    void MakeEveryValueLong(Entries& stored)
    {
        Log log;
        PrefsStore store(log);
        EXPECT_TRUE(store.OpenFile(_file));
        for (auto& [key, value] : stored) {
            // 6000 bytes do not fit in a 4096-byte page, so each of these rows needs overflow
            // pages. The key at the end makes each value distinct, so a value returned under the
            // wrong key would be noticed.
            value = std::string(6000, 'L') + key;
            store.SetString(key, std::get<std::string>(value));
        }
    }

    fs::path _dir;
    fs::path _file;
    Log _log;
    CapturingSink _sink;
};

// A page of the prefs table in a closed store, from SQLite's own page statistics. The leaves
// come in key order.
struct TablePage {
    int number = 0;
    // Rows on the page, which is how many entries are lost when it is damaged.
    size_t entries = 0;
};

std::vector<TablePage> LeafPages(const fs::path& file)
{
    RawDb raw(file);
    std::vector<TablePage> pages;
    sqlite3_stmt* statement = nullptr;
    // dbstat is an optional part of SQLite; without it the statement does not compile, this
    // expectation fails and the result is empty. The path spells the way down from the root by
    // child position, hence the key order.
    EXPECT_EQ(sqlite3_prepare_v2(raw.Handle(),
                                 "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW)
        pages.push_back({sqlite3_column_int(statement, 0), static_cast<size_t>(sqlite3_column_int(statement, 1))});
    sqlite3_finalize(statement);
    return pages;
}

// The first overflow page of each long row kept in an interior page of the prefs table, ordered
// by dbstat's path (which names an overflow page "<path of the cell's page><cell>+<n>").
struct OverflowPage {
    int number = 0;
    bool underRoot = false; // the row sits in an interior page below the root
};

std::vector<OverflowPage> OverflowPagesOfInteriorCells(const fs::path& file)
{
    RawDb raw(file);
    std::map<std::string, std::string> typeOfPath;
    std::vector<std::pair<int, std::string>> firstOverflow;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw.Handle(), "SELECT pageno, path, pagetype FROM dbstat WHERE name = 'prefs' ORDER BY path",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string path = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        typeOfPath[path] = type;
        // The suffix +000000 marks the first page of a row's overflow chain; later pages of the
        // same chain are skipped.
        if (type == "overflow" && path.ends_with("+000000")) firstOverflow.emplace_back(sqlite3_column_int(statement, 0), path);
    }
    sqlite3_finalize(statement);
    std::vector<OverflowPage> pages;
    for (const auto& [page, path] : firstOverflow) {
        // Cutting after the last slash gives the page that holds the row: "/1c2/000+000000"
        // belongs to "/1c2/", and "/00a+000000" to "/", the root. The types were all collected
        // before this loop, so the owner can be looked up whatever the order of the rows.
        const std::string owner = path.substr(0, path.rfind('/') + 1);
        if (typeOfPath[owner] == "internal") pages.push_back({page, owner != "/"});
    }
    return pages;
}

// Overwrites one page of the main file (4 KiB pages, numbered from 1) with garbage.
void DamagePage(const fs::path& file, int page)
{
    std::string bytes = ReadBytes(file);
    // Page 1 starts at byte 0, page 3 at 8192.
    const size_t start = static_cast<size_t>(page - 1) * 4096;
    // A page beyond the end of the main file fails here with the file unchanged. The assertion
    // leaves just this helper; the calling test goes on.
    ASSERT_LE(start + 4096, bytes.size());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(start + 4096), '\xA5');
    WriteBytes(file, bytes);
}

// --- Types, defaults and type mismatch -------------------------------------------------------

TEST_F(PrefsStoreTest, EachValueReadsBackThroughItsOwnTypeOnlyInMemoryAndAfterReopen)
{
    struct Case {
        std::string name;
        std::vector<Value> writes; // the last one is what the key must hold
    };
    // Values that could change on their way through SQLite: whole floats and strings of digits
    // could change type, -0.0 and denormals could lose bits, and a string with a zero byte could
    // be cut short, which is why that one is built with its length. The last three give a key a
    // second type.
    const std::vector<Case> cases = {
        {"int", {42}},
        {"int_min", {INT_MIN}},
        {"int_max", {INT_MAX}},
        {"float", {2.5f}},
        {"float_tenth", {0.1f}},
        {"float_negative_zero", {-0.0f}},
        {"float_denormal", {std::numeric_limits<float>::denorm_min()}},
        {"float_max", {std::numeric_limits<float>::max()}},
        {"float_lowest", {std::numeric_limits<float>::lowest()}},
        {"float_infinity", {-std::numeric_limits<float>::infinity()}},
        {"float_whole", {3.0f}},
        {"string", {std::string("hello")}},
        {"string_empty", {std::string()}},
        {"string_nul", {std::string("a\0b", 3)}},
        {"string_looks_numeric", {std::string("12")}},
        {"int_becomes_float", {1, 2.0f}},
        {"float_becomes_string", {1.5f, std::string("x")}},
        {"string_becomes_int", {std::string("x"), 3}},
    };

    {
        auto store = OpenStore();
        for (const Case& c : cases) {
            for (const Value& v : c.writes) {
                if (const int* i = std::get_if<int>(&v)) store->SetInt(c.name, *i);
                else if (const float* f = std::get_if<float>(&v)) store->SetFloat(c.name, *f);
                else store->SetString(c.name, std::get<std::string>(v));
            }
            // Checked before the commit, so this is the table in memory; the reopened store below
            // repeats it from the file.
            ExpectHolds(*store, c.name, c.writes.back());
        }
        EXPECT_TRUE(store->Commit());
    }
    auto reopened = OpenStore();
    for (const Case& c : cases) ExpectHolds(*reopened, c.name, c.writes.back());
    // One entry for each case: a key that changed its type must not leave a second row behind.
    EXPECT_EQ(reopened->Snapshot().size(), cases.size());

    EXPECT_FALSE(reopened->HasKey("missing"));
    EXPECT_EQ(reopened->GetInt("missing", 9), 9);
    EXPECT_EQ(reopened->GetFloat("missing", 9.5f), 9.5f);
    EXPECT_EQ(reopened->GetString("missing", "nine"), "nine");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PrefsStoreTest, NanSurvivesAReopenAsNan)
{
    // The temporary store is destroyed at the end of this statement, and that saves the value.
    OpenStore()->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    auto store = OpenStore();
    ASSERT_TRUE(store->HasKey("nan"));
    // Checks that it is a NaN, not which bits it has. SQLite itself keeps a NaN bound as a real as
    // NULL.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_EQ(store->GetInt("nan", 4), 4);
}

TEST_F(PrefsStoreTest, OnlyAWriteThatChangesTheValueIsPending)
{
    struct Case {
        const char* name;
        Value before;
        Value after;
        bool changes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero to negative zero counts as a change although the two compare equal, and the same NaN
    // does not although it compares unequal to itself: the bits decide. An int and a float of
    // equal value differ by type.
    const std::vector<Case> cases = {
        {"same int", 5, 5, false},
        {"other int", 5, 6, true},
        {"same float", 1.5f, 1.5f, false},
        {"zero to negative zero", 0.0f, -0.0f, true},
        {"same nan", nan, nan, false},
        {"same string", std::string("a"), std::string("a"), false},
        {"other string", std::string("a"), std::string("b"), true},
        {"int to equal float", 1, 1.0f, true},
        {"float to its text", 1.0f, std::string("1"), true},
    };
    // No file is opened, so Commit just clears what is pending in memory.
    PrefsStore store(_log);
    const auto write = [&](const Value& v) {
        if (const int* i = std::get_if<int>(&v)) store.SetInt("key", *i);
        else if (const float* f = std::get_if<float>(&v)) store.SetFloat("key", *f);
        else store.SetString("key", std::get<std::string>(v));
    };
    // The cases share one key. Committing the first value leaves nothing pending, so the count
    // afterwards comes from the second write alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        ASSERT_TRUE(store.Commit());
        write(c.after);
        EXPECT_EQ(store.PendingCount(), c.changes ? 1u : 0u);
        ExpectHolds(store, "key", c.after);
        ASSERT_TRUE(store.Commit());
    }
}

// --- Deletion and commits, checked in memory and after a reopen -------------------------------

TEST_F(PrefsStoreTest, ChangeSequencesLeaveTheSameTableInMemoryAndOnDisk)
{
    struct Op {
        enum Kind { Set, Delete, DeleteAll, Commit, Reopen } kind;
        std::string key;
        Value value;
    };
    const auto set = [](std::string key, Value v) { return Op{Op::Set, std::move(key), std::move(v)}; };
    // The value 0 is a filler that deleting does not read.
    const auto del = [](std::string key) { return Op{Op::Delete, std::move(key), 0}; };
    const Op deleteAll{Op::DeleteAll, "", 0};
    const Op commit{Op::Commit, "", 0};
    // Closes and opens the file again, so what follows meets keys loaded from it.
    const Op reopen{Op::Reopen, "", 0};
    struct Case {
        const char* name;
        std::vector<Op> ops; // whatever is left uncommitted, the destructor saves
        Entries expected;
    };
    // Keys are ordered by byte, so "B" comes before "a". In the case of loaded keys deleted,
    // rewritten and added around, b=2, d=4 and f=6 come from the file; d goes, b becomes 20, a and
    // c are new, which leaves a=1, b=20, c=3, f=6.
    const std::vector<Case> cases = {
        {"delete a committed key", {set("b", 2), set("a", 1), commit, del("a"), commit}, {{"b", 2}}},
        {"delete left to the destructor", {set("b", 2), set("a", 1), commit, del("a")}, {{"b", 2}}},
        {"set, delete, set again across commits",
         {set("a", 1), commit, del("a"), commit, set("a", std::string("x"))},
         {{"a", std::string("x")}}},
        {"delete and set again in one frame", {set("a", 1), commit, del("a"), set("a", 2.5f)}, {{"a", 2.5f}}},
        {"set and delete before any commit", {set("z", 1), set("a", 1), del("a")}, {{"z", 1}}},
        {"delete a missing key", {set("a", 1), commit, del("nothing"), commit}, {{"a", 1}}},
        {"delete all then set", {set("b", 1), set("a", 2), commit, deleteAll, set("c", 3)}, {{"c", 3}}},
        {"delete all left to the destructor", {set("b", 1), set("a", 2), commit, deleteAll}, {}},
        {"delete all wipes the same frame's writes", {set("a", 1), commit, set("b", 2), deleteAll, set("c", 3)}, {{"c", 3}}},
        {"delete all, commit, set", {set("a", 1), commit, deleteAll, commit, set("d", 4), set("c", 3)}, {{"c", 3}, {"d", 4}}},
        {"loaded keys: delete, rewrite, add around them",
         {set("b", 2), set("d", 4), set("f", 6), commit, reopen, del("d"), set("b", 20), set("c", 3), set("a", 1)},
         {{"a", 1}, {"b", 20}, {"c", 3}, {"f", 6}}},
        {"loaded key deleted, committed, set again",
         {set("b", 2), set("d", 4), commit, reopen, del("b"), commit, set("b", std::string("back")), del("d")},
         {{"b", std::string("back")}}},
        {"loaded keys rewritten with their own values",
         {set("a", 1), set("b", 2.5f), commit, reopen, set("a", 1), set("b", 2.5f)},
         {{"a", 1}, {"b", 2.5f}}},
        {"delete all over loaded keys, then set one of them",
         {set("a", 1), set("b", 2), commit, reopen, deleteAll, set("b", 3)},
         {{"b", 3}}},
        {"snapshot is ordered by key",
         {set("m", 1), set("b", 2), set("z", 3), set("a", 4), set("B", 5)},
         {{"B", 5}, {"a", 4}, {"b", 2}, {"m", 1}, {"z", 3}}},
        {"snapshot merges loaded and added keys in order",
         {set("m", 1), set("b", 2), commit, reopen, set("z", 3), set("a", 4), set("c", 5)},
         {{"a", 4}, {"b", 2}, {"c", 5}, {"m", 1}, {"z", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(_file);
        {
            auto store = OpenStore();
            for (const Op& op : c.ops) {
                switch (op.kind) {
                case Op::Set:
                    if (const int* i = std::get_if<int>(&op.value)) store->SetInt(op.key, *i);
                    else if (const float* f = std::get_if<float>(&op.value)) store->SetFloat(op.key, *f);
                    else store->SetString(op.key, std::get<std::string>(op.value));
                    break;
                case Op::Delete: store->DeleteKey(op.key); break;
                case Op::DeleteAll: store->DeleteAll(); break;
                case Op::Commit: EXPECT_TRUE(store->Commit()); break;
                case Op::Reopen:
                    // The old store has to be gone first, as its destructor saves the pending
                    // changes. Assigning the new store straight away would open the file before
                    // they were in it.
                    store.reset();
                    store = OpenStore();
                    break;
                }
            }
            // Read while the last changes may still be pending, so this is the table in memory.
            // OnDisk below reads the file after the destructor has saved, and both must match.
            EXPECT_EQ(store->Snapshot(), c.expected);
            for (const auto& [key, value] : c.expected) ExpectHolds(*store, key, value);
            for (const Op& op : c.ops) {
                // A key that some operation named but that is not expected must be gone for each
                // getter. Operations without a key, such as a commit, are skipped.
                const bool kept = std::any_of(c.expected.begin(), c.expected.end(), [&](const auto& e) { return e.first == op.key; });
                if (op.key.empty() || kept) continue;
                EXPECT_FALSE(store->HasKey(op.key)) << op.key;
                EXPECT_EQ(store->GetInt(op.key, -1), -1) << op.key;
                EXPECT_EQ(store->GetFloat(op.key, -1.0f), -1.0f) << op.key;
                EXPECT_EQ(store->GetString(op.key, "gone"), "gone") << op.key;
            }
        }
        EXPECT_EQ(OnDisk(), c.expected);
    }
}

TEST_F(PrefsStoreTest, OpeningAFileDropsWhatWasSetBefore)
{
    OpenStore()->SetInt("saved", 1);
    PrefsStore store(_log);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("memory only", 2);
    ASSERT_TRUE(store.OpenFile(_file));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.File(), _file);
    // The value set before opening is gone, and with nothing pending the next commit cannot bring
    // it into the file either.
    EXPECT_EQ(store.Snapshot(), (Entries{{"saved", 1}}));
    EXPECT_EQ(store.PendingCount(), 0u);
}

TEST_F(PrefsStoreTest, KeysAndValuesWithSqlSyntaxRoundTrip)
{
    // If a key were pasted into the SQL text, the first one would drop the table. The list also
    // has an empty key, a key with a zero byte (given its length of 8 so it is not cut), bytes
    // above 0x7F and a key of 1000 characters.
    const std::vector<std::string> keys = {
        "a'); DROP TABLE prefs;--",
        "\"double\" 'single'",
        "semi;colon;",
        "",
        "100%_like",
        "?1 :name @x $y",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
        "tab\tnew\nline",
        std::string("nul\0byte", 8),
        std::string(1000, 'k'),
    };
    {
        auto store = OpenStore();
        for (const std::string& key : keys) store->SetString(key, key);
        ASSERT_TRUE(store->Commit());
        // Sends the awkward key through deletion as well, then sets it again in the same frame;
        // the destructor saves both.
        store->DeleteKey(keys[0]);
        store->SetString(keys[0], "again");
    }
    Entries expected;
    for (const std::string& key : keys) expected.emplace_back(key, key == keys[0] ? std::string("again") : key);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OnDisk(), expected);
    RawDb raw(_file);
    // Counted over a separate connection: the table still exists and has one row for each key.
    EXPECT_EQ(raw.QueryInt("SELECT count(*) FROM prefs"), static_cast<int>(keys.size()));
}

// --- Crash safety ------------------------------------------------------------------------------

// The child saves one frame, changes more, maybe commits them, and is killed without any
// cleanup. The file must hold exactly the frames that were committed.
TEST_F(PrefsStoreTest, AKilledProcessKeepsEveryCommittedFrameAndNothingElse)
{
    struct Case {
        const char* name;
        bool commitSecondFrame;
        Entries expected;
    };
    // Frame one sets a=1, b=2.5 and c; frame two sets a=10, deletes b and adds d and e. Committed,
    // the file shows all of frame two; uncommitted, all of frame one, with b still there.
    const std::vector<Case> cases = {
        {"killed right after a commit", true, {{"a", 10}, {"c", std::string("three")}, {"d", 4}, {"e", 5.5f}}},
        {"killed before the commit", false, {{"a", 1}, {"b", 2.5f}, {"c", std::string("three")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(_file);
        RunAndGetKilled([&](PrefsStore& store) {
            store.SetInt("a", 1);
            store.SetFloat("b", 2.5f);
            store.SetString("c", "three");
            if (!store.Commit()) return false;
            store.SetInt("a", 10);
            store.DeleteKey("b");
            store.SetInt("d", 4);
            store.SetFloat("e", 5.5f);
            // Without the second commit this still returns true, so the child is killed with the
            // changes of frame two pending.
            return !c.commitSecondFrame || store.Commit();
        });
        EXPECT_EQ(OnDisk(), c.expected);
    }
}

TEST_F(PrefsStoreTest, ACommitFailingHalfwayLandsNothingOfItsFrame)
{
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());

    RawDb other(_file);
    // The trigger makes one insert of the frame fail while the others would succeed, which is how
    // a commit comes to break off halfway.
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->SetInt("a", 2);
    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
    store->SetInt("poison", 0);
    // Deleting everything and writing it again in the same frame means that a commit broken off
    // without a rollback would show: the old row a=1 would be missing or replaced on disk.
    store->DeleteAll();
    store->SetInt("a", 3);
    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
    store->SetInt("poison", 0);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(OnDisk(), (Entries{{"a", 1}}));
    // Memory keeps the newest value even though the commit failed.
    EXPECT_EQ(store->GetInt("a"), 3);

    other.Exec("DROP TRIGGER refuse");
    // Nothing is set again before this, so the failed commit must have kept its changes pending.
    // They now land together: a, the twenty k keys and poison make 22.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(OnDisk(), store->Snapshot());
    EXPECT_EQ(store->Snapshot().size(), 22u);
}

// --- Files that are not ours, or are damaged -----------------------------------------------------

TEST_F(PrefsStoreTest, AFileThatIsNotOursIsMovedAsideWithItsCompanionsAndAFreshStoreStarts)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // Checked on the moved-aside file, when it should still open as the database it was.
        std::function<void(const fs::path&)> checkMoved;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             WriteBytes(file, std::string(5000, '\x5A') + "not a database");
             WriteBytes(fs::path(file) += "-wal", "garbage journal");
             WriteBytes(fs::path(file) += "-shm", "garbage index");
         },
         nullptr},
        {"another program's database, with data still in its WAL",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec("PRAGMA journal_mode=WAL");
             raw.Exec("CREATE TABLE animals(name TEXT)");
             raw.Exec("INSERT INTO animals VALUES('okapi'), ('tapir'), ('gnu')");
             // Leave the rows in the WAL so losing it on the move would show.
             int persist = 1;
             // The first setting keeps the -wal file when the connection closes, the second skips
             // copying its rows into the main file. With either one missing the rows would not be
             // left in the -wal alone.
             sqlite3_file_control(raw.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
             sqlite3_db_config(raw.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         },
         [](const fs::path& moved) {
             RawDb raw(moved);
             // The three rows are found only if the -wal moved along under the name that matches
             // its database.
             EXPECT_EQ(raw.QueryInt("SELECT count(*) FROM animals"), 3);
         }},
        {"a database with another application id",
         [](const fs::path& file) {
             RawDb raw(file);
             // The table looks just like ours, so the application id is what tells this file
             // apart.
             raw.Exec("PRAGMA application_id = 1234");
             raw.Exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
         },
         [](const fs::path& moved) { EXPECT_EQ(RawDb(moved).QueryInt("PRAGMA application_id"), 1234); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _sink.Clear();
        c.make(_file);
        const fs::path wal = fs::path(_file) += "-wal";
        const fs::path shm = fs::path(_file) += "-shm";
        // Everything is read before the store opens the file, as the state to compare the moved
        // files with.
        const std::string mainBytes = ReadBytes(_file);
        const bool hadWal = fs::exists(wal);
        const std::string walBytes = hadWal ? ReadBytes(wal) : "";
        const bool hadShm = fs::exists(shm);

        {
            auto store = OpenStore();
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_EQ(store->Snapshot(), Entries{});
            store->SetInt("after", 7);
        }
        // One error names the file, and the next line shows it is the only error.
        EXPECT_EQ(Errors(_file.string()), 1u);
        EXPECT_EQ(Errors(), 1u);

        const std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), mainBytes);
        // Companions travel with the file (opening it may have created them, which is fine).
        if (hadWal) {
            EXPECT_EQ(ReadBytes(fs::path(moved[0]) += "-wal"), walBytes);
        }
        if (hadShm) {
            // Only its presence is checked: the -shm is an index that SQLite can rebuild, so its
            // bytes may differ.
            EXPECT_TRUE(fs::exists(fs::path(moved[0]) += "-shm"));
        }
        EXPECT_FALSE(fs::exists(wal)) << "the fresh store closed cleanly, so no journal is left";
        EXPECT_FALSE(fs::exists(shm));
        EXPECT_EQ(Errors(moved[0].string()), 1u) << "the error should say where the file went";

        EXPECT_EQ(OnDisk(), (Entries{{"after", 7}}));
        // Reopening the fresh store moves nothing else aside, so it is recognised as ours.
        EXPECT_EQ(MovedAside().size(), 1u);
        // Left until last, because opening the moved database may change its files, and their
        // bytes had to be compared first.
        if (c.checkMoved) c.checkMoved(moved[0]);
    }
}

TEST_F(PrefsStoreTest, ASecondBrokenFileInTheSameSecondGetsItsOwnName)
{
    // Both rounds normally run within one second, so a name made from the time alone would clash
    // and the second file would replace the first.
    for (int round = 0; round < 2; ++round) {
        fs::remove(_file);
        WriteBytes(_file, std::string(600, 'x'));
        PrefsStore store(_log);
        EXPECT_TRUE(store.OpenFile(_file));
    }
    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[0]), std::string(600, 'x'));
    EXPECT_EQ(ReadBytes(moved[1]), std::string(600, 'x'));
}

TEST_F(PrefsStoreTest, AnEmptyFileIsAdopted)
{
    WriteBytes(_file, "");
    OpenStore()->SetString("name", "zoo");
    EXPECT_EQ(OnDisk(), (Entries{{"name", std::string("zoo")}}));
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Errors(), 0u);
    // The adopted file now carries the store's own id; a file with a different one is moved aside,
    // as the test further up shows.
    EXPECT_EQ(RawDb(_file).QueryInt("PRAGMA application_id"), 0x5A6F6F50);
}

TEST_F(PrefsStoreTest, AnUnwritableDirectoryKeepsTheStoreInMemory)
{
    // A plain file where a folder is needed blocks the path even for root, which file modes would
    // not.
    const fs::path blocker = _dir / "afile";
    WriteBytes(blocker, "in the way");
    const fs::path file = blocker / "prefs.sqlite";

    PrefsStore store(_log);
    EXPECT_FALSE(store.OpenFile(file));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Errors(file.string()), 1u);

    store.SetInt("volume", 3);
    EXPECT_EQ(store.GetInt("volume"), 3);
    // In memory a commit succeeds and clears what is pending, so the game notices no difference,
    // and no second error is logged.
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.GetInt("volume"), 3);
    EXPECT_EQ(ReadBytes(blocker), "in the way");
    EXPECT_EQ(Errors(), 1u);
}

// --- A damaged file: what still reads is carried over -----------------------------------------

TEST_F(PrefsStoreTest, ADamagedFileLosesOnlyTheEntriesOnItsDamagedPages)
{
    struct Case {
        const char* name;
        size_t keys;
        // Damages the closed store (after changing it, if it likes, and `stored` with it);
        // returns how many entries are beyond reading.
        std::function<size_t(Entries& stored)> damage;
    };
    const std::vector<Case> cases = {
        {"one leaf page in the middle", 300,
         [this](Entries&) {
             const std::vector<TablePage> leaves = LeafPages(_file);
             EXPECT_GE(leaves.size(), 5u);
             // With at least five leaves, the middle one has readable pages on both sides, so
             // entries before and after the damage must be carried over.
             const TablePage leaf = leaves[leaves.size() / 2];
             DamagePage(_file, leaf.number);
             return leaf.entries;
         }},
        {"two leaf pages apart, with readable pages between them", 300,
         [this](Entries&) {
             const std::vector<TablePage> leaves = LeafPages(_file);
             EXPECT_GE(leaves.size(), 5u);
             // With five leaves these are numbers 1 and 3 counted from 0, which leaves number 2
             // readable between them.
             const TablePage first = leaves[leaves.size() / 4];
             const TablePage second = leaves[leaves.size() * 3 / 4];
             DamagePage(_file, first.number);
             DamagePage(_file, second.number);
             return first.entries + second.entries;
         }},
        {"one leaf page, with the last session's commits still in the -wal", 300,
         [this](Entries& stored) {
             // The leaves are listed before the killed session. A connection opened after it
             // would, on closing, copy the -wal into the main file and remove it.
             const std::vector<TablePage> leaves = LeafPages(_file);
             EXPECT_GE(leaves.size(), 5u);
             // New keys sort last, so their pages in the -wal are not the damaged one.
             CommitAndGetKilled([](PrefsStore& store) {
                 for (int i = 0; i < 5; ++i) store.SetInt("zz" + std::to_string(i), i);
             });
             for (int i = 0; i < 5; ++i) stored.emplace_back("zz" + std::to_string(i), i);
             const TablePage leaf = leaves[leaves.size() / 2];
             DamagePage(_file, leaf.number);
             return leaf.entries;
         }},
        {"a page in the middle of a long value, which spills over many pages", 300,
         [this](Entries& stored) {
             {
                 Log log;
                 PrefsStore store(log);
                 EXPECT_TRUE(store.OpenFile(_file));
                 // The key sorts between key0150 and key0151, so readable entries lie on both
                 // sides. At 4 KiB a page the value needs about 49 overflow pages, and the other
                 // values are too short to have any.
                 store.SetString("key0150a", std::string(200000, 'L'));
             }
             std::vector<int> overflow;
             {
                 RawDb raw(_file);
                 sqlite3_stmt* statement = nullptr;
                 sqlite3_prepare_v2(raw.Handle(), "SELECT pageno FROM dbstat WHERE pagetype = 'overflow' ORDER BY pageno",
                                    -1, &statement, nullptr);
                 while (sqlite3_step(statement) == SQLITE_ROW) overflow.push_back(sqlite3_column_int(statement, 0));
                 sqlite3_finalize(statement);
             }
             EXPECT_GT(overflow.size(), 40u);
             if (!overflow.empty()) DamagePage(_file, overflow[overflow.size() / 2]);
             stored.emplace_back("key0150a", std::string(200000, 'L'));
             // However long the value, it is one entry, so one is lost.
             return size_t{1};
         }},
        {"the first overflow page of a long value kept in an interior page, which seeks pass through", 300,
         [this](Entries& stored) {
             MakeEveryValueLong(stored);
             const std::vector<OverflowPage> pages = OverflowPagesOfInteriorCells(_file);
             EXPECT_GE(pages.size(), 3u);
             // The row itself sits in an interior page that still reads; just the rest of its
             // value is gone. A search that has to compare with this row can fail on the way to
             // healthy entries, yet just this one entry may be lost.
             if (!pages.empty()) DamagePage(_file, pages[pages.size() / 2].number);
             return size_t{1};
         }},
        {"the first leaf page and one further up", 300,
         [this](Entries&) {
             const std::vector<TablePage> leaves = LeafPages(_file);
             EXPECT_GE(leaves.size(), 5u);
             const TablePage first = leaves.front();
             const TablePage later = leaves[leaves.size() * 2 / 3];
             DamagePage(_file, first.number);
             DamagePage(_file, later.number);
             return first.entries + later.entries;
         }},
        {"the first leaf page and a long value kept in an interior page far above it", 300,
         [this](Entries& stored) {
             MakeEveryValueLong(stored);
             std::vector<OverflowPage> pages = OverflowPagesOfInteriorCells(_file);
             // Rows in the root are left out, so the damaged row lies in a page below it.
             std::erase_if(pages, [](const OverflowPage& page) { return !page.underRoot; });
             const std::vector<TablePage> leaves = LeafPages(_file);
             EXPECT_GE(pages.size(), 3u);
             EXPECT_GE(leaves.size(), 5u);
             // An expectation that fails does not stop the lambda, so this keeps back() and
             // front() off an empty list.
             if (pages.empty() || leaves.empty()) return size_t{0};
             // The last one below the root: seeks for keys far below it never compare with it.
             DamagePage(_file, pages.back().number);
             DamagePage(_file, leaves.front().number);
             return 1 + leaves.front().entries;
         }},
        {"the table's root page, which leads to every entry", 300,
         [this](Entries& stored) {
             // The leaves themselves stay intact, but no way leads to them any more, so all
             // entries count as lost.
             DamagePage(_file, RawDb(_file).QueryInt("SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"));
             return stored.size();
         }},
        {"the free list, which reading the values never touches", 300,
         [this](Entries& stored) {
             {
                 Log log;
                 PrefsStore store(log);
                 EXPECT_TRUE(store.OpenFile(_file));
                 // Removing all but the first ten keys empties many pages, and SQLite puts those
                 // on the free list.
                 for (size_t i = 10; i < stored.size(); ++i) store.DeleteKey(stored[i].first);
             }
             stored.resize(10);
             std::string bytes = ReadBytes(_file);
             const auto byte = [&](size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
             // Header offset 32: the first free-list trunk page; its bytes 4..7 count its leaves.
             const std::uint32_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
             EXPECT_GT(trunk, 1u) << "expected freed pages";
             // Page n starts at (n - 1) * 4096 and the count is 4 bytes in: trunk page 5 gives
             // 16388. The count written there is far larger than a page can hold.
             const size_t leafCount = (trunk - 1) * 4096 + 4;
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(leafCount), 4, '\x7F');
             WriteBytes(_file, bytes);
             EXPECT_EQ(RawDb(_file).QueryInt("SELECT count(*) FROM prefs"), 10) << "plain reads should still work";
             // No entry is lost, yet the checks below still expect the error, with "0 entries
             // lost", and a file moved aside: damage that reading does not meet has to be found as
             // well.
             return size_t{0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _sink.Clear();
        Entries stored = BuildStore(c.keys);
        const size_t lost = c.damage(stored);
        // std::includes needs both lists sorted, and some cases append their entries at the end.
        std::sort(stored.begin(), stored.end());
        // Read before the store opens. The file moved aside must have these very bytes, so
        // carrying entries over may not write to the damaged file.
        const std::string damaged = ReadBytes(_file);

        Entries kept;
        {
            auto store = OpenStore();
            EXPECT_TRUE(store->IsPersistent());
            kept = store->Snapshot();
        }
        // Every entry kept is as it was stored, and only those on the damaged pages are missing.
        EXPECT_EQ(kept.size(), stored.size() - lost);
        // Compares keys and values together, so an entry whose value was altered fails here even
        // when the number of entries is right.
        EXPECT_TRUE(std::includes(stored.begin(), stored.end(), kept.begin(), kept.end()));

        EXPECT_EQ(Errors(), 1u);
        EXPECT_EQ(Errors(_file.string() + " is corrupt"), 1u);
        // The colon and space in front keep a message about 14 entries from matching when 4 are
        // expected.
        EXPECT_EQ(Errors(": " + std::to_string(lost) + " entries lost"), 1u);
        const std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), damaged);
        EXPECT_EQ(Errors(moved[0].string()), 1u) << "the error should say where the damaged file went";
        // No intermediate file may be left next to the new store.
        EXPECT_FALSE(fs::exists(fs::path(_file) += ".salvaged"));
        EXPECT_EQ(OnDisk(), kept);
    }
}

TEST(PrefsKeyStepTest, JumpsEverFurtherAboveOrBelowAKeyUntilPastEveryKey)
{
    struct Case {
        std::string from;
        bool up; // KeyAbove, else KeyBelow
        int step;
        std::optional<std::string> expected; // none: past every key
    };
    // The expected keys fit one rule: append a zero byte, read the bytes as one big number, and
    // add or subtract 2 to the power of step. "a" up 8 is 61 00 + 01 00 = 62 00, which is "b" and
    // a zero byte; "a" down 0 is 61 00 - 1 = 60 FF. A carry out of the first byte, or a result
    // below zero, gives no key.
    const std::vector<Case> cases = {
        {"a", true, 0, std::string("a\x01", 2)},
        {"a", true, 7, std::string("a\x80", 2)},
        {"a", true, 8, std::string("b\0", 2)},
        {"a\xff", true, 8, std::string("b\0\0", 3)},
        {"", true, 7, std::string("\x80", 1)},
        {"", true, 8, std::nullopt},
        {"\xff", true, 8, std::nullopt},
        {"a", false, 0, std::string("`\xff", 2)},
        {"a", false, 7, std::string("`\x80", 2)},
        {"a", false, 8, std::string("`\0", 2)},
        {std::string("b\0", 2), false, 8, std::string("a\xff\0", 3)},
        {"b", false, 8, std::string("a\0", 2)},
        {"", false, 0, std::nullopt},
        {"\x01", false, 8, std::string("\0\0", 2)},
        {"\x01", false, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + (c.up ? " up" : " down") + " step " + std::to_string(c.step));
        EXPECT_EQ(c.up ? KeyAbove(c.from, c.step) : KeyBelow(c.from, c.step), c.expected);
    }
    // Every step lands further off, until one passes every key.
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        std::string previous = "key0074";
        int steps = 0;
        // "key0074" with its added byte is 8 bytes, or 64 bits. Up, steps 0 to 63 fit, since 0x6B
        // + 0x80 is still below 0x100, and step 64 overflows. Down, step 62 takes 0x40 from 0x6B,
        // but step 63 would take 0x80. That makes 64 and 63 steps.
        for (std::optional<std::string> key; (key = up ? KeyAbove("key0074", steps) : KeyBelow("key0074", steps)); ++steps) {
            EXPECT_TRUE(up ? previous < *key : *key < previous) << "step " << steps;
            previous = *key;
        }
        // Up, the last step passes 1.0; down, one that passes 'k' (0x6B) passes 0.
        EXPECT_EQ(steps, up ? 8 * 8 : 8 * 7 + 7);
    }
}

// --- Faults at start: a healthy file stays exactly as it is ---------------------------------------

TEST_F(PrefsStoreTest, AHealthyStoreSurvivesEveryStartUpFaultUntouched)
{
    struct Case {
        StoreFault fault;
        bool afterACrash;  // the last session was killed, leaving its commits in the -wal
        bool readsValues;  // the session plays on from the stored values
    };
    // Where the values can still be read the session starts from them; otherwise it starts empty.
    // In both cases the file is left alone.
    const std::vector<Case> cases = {
        {StoreFault::CannotOpen, false, false},
        {StoreFault::ReadError, false, false},
        {StoreFault::DiskFull, false, true},
        {StoreFault::ReadOnly, false, true},
        {StoreFault::ReadOnly, true, true},
        {StoreFault::Busy, false, true},
        {StoreFault::OutOfMemory, false, false},
    };
    // Two messages: one for a folder that can be read but not written, one for the other faults.
    const auto says = [](StoreFault fault) {
        return fault == StoreFault::ReadOnly ? "changes will not be saved" : "progress is not being saved";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StoreFaultName(c.fault)) + (c.afterACrash ? ", after a crash" : ""));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _sink.Clear();
        Entries stored = BuildStore(12);
        if (c.afterACrash) {
            CommitAndGetKilled([](PrefsStore& store) {
                store.SetInt("key0000", -1);
                store.SetString("late", "from the -wal");
            });
            // BuildStore's first entry is key0000, the one the killed session overwrote.
            stored.front().second = -1;
            stored.emplace_back("late", std::string("from the -wal"));
            std::sort(stored.begin(), stored.end());
        }
        const std::string mainBytes = ReadBytes(_file);
        const std::string walBytes = c.afterACrash ? ReadBytes(Wal()) : "";

        {
            // Declared before the store so that it is destroyed after it: the store's connections
            // must be closed before the file layer goes away.
            FaultyVfs vfs(_dir, c.fault);
            PrefsStore store(_log);
            // False means that nothing will be saved, even in the cases where the values were
            // read.
            EXPECT_FALSE(store.OpenFile(_file));
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.Snapshot(), c.readsValues ? stored : Entries{});
            // The game plays on in memory without another word.
            store.SetInt("played", 1);
            EXPECT_TRUE(store.Commit());
            EXPECT_EQ(store.GetInt("played"), 1);
        }
        // Counts entries of any level. Together with the next two lines this means a single error
        // that names the file and gives the right message.
        EXPECT_EQ(_sink.Entries().size(), 1u);
        EXPECT_EQ(Errors(_file.string()), 1u);
        EXPECT_EQ(Errors(says(c.fault)), 1u);

        EXPECT_EQ(ReadBytes(_file), mainBytes);
        if (c.afterACrash) {
            // The commits of the killed session must stay in the -wal, neither copied into the
            // main file nor dropped.
            EXPECT_EQ(ReadBytes(Wal()), walBytes);
        }
        EXPECT_TRUE(MovedAside().empty());
        // The normal file layer is back by now, so this is what the next healthy start finds;
        // "played" is not part of it.
        EXPECT_EQ(OnDisk(), stored);
    }
}

// The highest descriptor this process has open.
int HighestOpenDescriptor()
{
    // Starts at 2, the last of the three standard descriptors.
    int highest = 2;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return 1024;
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        // Leaves out the descriptor that reading this folder uses, as it is closed again below.
        if (fd != dirfd(fds)) highest = std::max(highest, fd);
    }
    closedir(fds);
    return highest;
}

// As `ulimit -n` does: a child may open only `spare` more descriptors when it starts the store.
TEST_F(PrefsStoreTest, AnOpenFileLimitAtStartLeavesAHealthyStoreAsItIs)
{
    const Entries stored = BuildStore(12);
    const std::string bytes = ReadBytes(_file);
    // OpenFile's result and the log in one code. The parent accepts a quiet open or a single clear
    // message, and treats the other two as failures.
    enum Exit { Opened = 0, InMemorySaidOnce = 1, OpenedWithNoise = 2, InMemoryUnclear = 3 };
    std::vector<int> exits;
    // A store needs about four; a sanitizer's runtime may want some of its own. (With none
    // left, UBSan's vptr check cannot probe memory through its pipe and prints false "invalid
    // vptr" lines from the child.)
    for (const int spare : {0, 1, 2, 3, 4, 6, 16}) {
        SCOPED_TRACE("spare descriptors: " + std::to_string(spare));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Log log;
            CapturingSink sink;
            log.AddSink(&sink);
            // Take every descriptor under the limit, then give back `spare` of them.
            const rlim_t limit = static_cast<rlim_t>(HighestOpenDescriptor() + 1 + spare);
            const rlimit limits{limit, limit};
            if (setrlimit(RLIMIT_NOFILE, &limits) != 0) _exit(9);
            std::vector<int> taken;
            // Runs until opening fails, at which point no descriptor under the limit is free.
            for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
            if (taken.size() < static_cast<size_t>(spare)) _exit(9);
            for (int i = 0; i < spare; ++i) close(taken[taken.size() - 1 - static_cast<size_t>(i)]);
            int exit = InMemoryUnclear;
            {
                // An inner scope, so the store is closed before _exit, which would skip its
                // destructor.
                PrefsStore store(log);
                if (store.OpenFile(_file)) exit = sink.Entries().empty() ? Opened : OpenedWithNoise;
                else if (sink.Entries().size() == 1 && sink.Contains("progress is not being saved") &&
                         sink.Contains("Too many open files"))
                    exit = InMemorySaidOnce;
            }
            _exit(exit);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        exits.push_back(WEXITSTATUS(status));
        // Where between the two ends the store starts to open is left free; only none to spare and
        // 16 to spare have a fixed result, checked after the loop.
        EXPECT_TRUE(exits.back() == Opened || exits.back() == InMemorySaidOnce) << "exit " << exits.back();
        EXPECT_EQ(ReadBytes(_file), bytes);
        EXPECT_TRUE(MovedAside().empty());
    }
    EXPECT_EQ(exits.front(), InMemorySaidOnce) << "with no descriptor to spare, nothing opens";
    EXPECT_EQ(exits.back(), Opened) << "with enough, the store opens";
    EXPECT_EQ(OnDisk(), stored);
}

// --- Real read-only and full file systems, in a private mount namespace ---------------------------

// What a child that meets a real file-system fault reports by its exit status.
enum MountExit {
    MountPassed = 0,
    // The codes after this one count up from it, 11 to 16.
    NoMountNamespace = 10, // mount namespaces are not available here: the test is skipped
    MountSetupFailed,
    WrongOpenResult,
    WrongValues,
    WrongLogLines,
    InMemoryPlayFailed,
    StoreLost,
};

// Runs `body` in a child with a mount namespace of its own, where it may mount over the test's
// folder without anyone else seeing it. Returns the child's exit status.
int InPrivateMounts(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == -1) return MountSetupFailed;
    if (child == 0) {
        // Mounts are often shared between namespaces. Making the whole tree private first keeps
        // the mounts made by the body from showing up outside the child.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(NoMountNamespace);
        // Ends the child here, so it does not go on to run the rest of the test program.
        _exit(body());
    }
    int status = 0;
    // A child killed by a signal has no exit status and is reported as a failed setup.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return MountSetupFailed;
    return WEXITSTATUS(status);
}

// Mounts `path` over itself, read-only or writable, in this process's mount namespace.
bool BindOverItself(const fs::path& path, bool readOnly)
{
    const char* name = path.c_str();
    // Holds the flag that makes the mount read-only, or 0 for a writable one.
    const unsigned long writable = readOnly ? MS_RDONLY : 0;
    // Takes two calls because Linux ignores the read-only flag while making a bind mount; it takes
    // effect on the remount.
    return mount(name, name, nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, name, nullptr, MS_REMOUNT | MS_BIND | writable, nullptr) == 0;
}

// Everything here runs as root, which writes through file modes, so only a read-only mount makes
// a folder that really cannot be written.
TEST_F(PrefsStoreTest, AHealthyStoreOnAReadOnlyMountIsReadAndLeftAsItIs)
{
    struct Case {
        const char* name;
        bool afterACrash;  // the last session was killed, leaving its commit in the -wal
        bool fileWritable; // only the folder is read-only, so the -wal and -shm cannot be made
    };
    const std::vector<Case> cases = {
        {"closed cleanly", false, false},
        {"after a crash", true, false},
        {"writable file in a read-only folder", false, true},
        {"writable file in a read-only folder, after a crash", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entries stored = StartOver(c.afterACrash);
        const std::string mainBytes = ReadBytes(_file);
        const std::string walBytes = c.afterACrash ? ReadBytes(Wal()) : "";

        const int exit = InPrivateMounts([&] {
            // The folder goes first. Mounting it later would cover the writable mount of the file,
            // since a plain bind does not take the mounts inside along.
            if (!BindOverItself(_dir, true)) return int(NoMountNamespace);
            if (c.fileWritable && !BindOverItself(_file, false)) return int(MountSetupFailed);
            Log log;
            CapturingSink sink;
            log.AddSink(&sink);
            PrefsStore store(log);
            // Opening reports false because changes cannot be saved, although the next line
            // expects all stored values to have been read, those in the -wal included.
            if (store.OpenFile(_file)) return int(WrongOpenResult);
            if (store.Snapshot() != stored) return int(WrongValues);
            if (sink.Entries().size() != 1 || !sink.Contains("changes will not be saved") || !sink.Contains(_file.string()))
                return int(WrongLogLines);
            store.SetInt("played", 1);
            if (!store.Commit() || store.GetInt("played") != 1 || sink.Entries().size() != 1) return int(InMemoryPlayFailed);
            return int(MountPassed);
        });
        // Skipping ends the whole test, so the part without a store below is reached only where
        // mounting worked.
        if (exit == NoMountNamespace) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(exit, MountPassed);
        // The mounts vanished with the child, so the parent sees the plain folder again and can
        // compare it with the state before.
        EXPECT_EQ(ReadBytes(_file), mainBytes);
        if (c.afterACrash) {
            EXPECT_EQ(ReadBytes(Wal()), walBytes);
        }
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_EQ(OnDisk(), stored);
    }

    // With no store yet, the game plays from defaults and creates nothing.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    const int exit = InPrivateMounts([&] {
        if (!BindOverItself(_dir, true)) return int(NoMountNamespace);
        Log log;
        CapturingSink sink;
        log.AddSink(&sink);
        PrefsStore store(log);
        if (store.OpenFile(_file)) return int(WrongOpenResult);
        if (!store.Snapshot().empty()) return int(WrongValues);
        if (sink.Entries().size() != 1 || !sink.Contains("changes will not be saved")) return int(WrongLogLines);
        return int(MountPassed);
    });
    EXPECT_EQ(exit, MountPassed);
    EXPECT_TRUE(fs::is_empty(_dir));
}

// Fills the file system that holds `folder` to the last byte; false when it cannot.
bool FillUp(const fs::path& folder)
{
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    // Big blocks fill most of the space quickly; the single bytes below use up what is left when a
    // whole block no longer fits.
    const std::string block(512, 'F');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // Taken before the next writes can change errno. A loop that ended for another reason than a
    // full disk makes the function return false.
    const bool full = errno == ENOSPC;
    for (char byte = 'F'; write(fd, &byte, 1) == 1;) {
    }
    close(fd);
    return full;
}

TEST_F(PrefsStoreTest, AHealthyStoreOnAFullDiskKeepsItsValues)
{
    for (const bool afterACrash : {false, true}) {
        SCOPED_TRACE(afterACrash ? "after a crash" : "closed cleanly");
        const Entries stored = StartOver(afterACrash);
        const fs::path disk = _dir / "disk";
        fs::create_directories(disk);

        const int exit = InPrivateMounts([&] {
            // A file system of 1 MiB in memory, seen by the child alone. The test's own files lie
            // outside it and are copied in.
            if (mount("zoo-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return int(NoMountNamespace);
            std::error_code ec;
            for (const char* suffix : {"", "-wal", "-shm"})
                if (fs::exists(WithSuffix(_file, suffix)))
                    fs::copy_file(WithSuffix(_file, suffix), WithSuffix(disk / _file.filename(), suffix), ec);
            if (ec || !FillUp(disk)) return int(MountSetupFailed);
            const fs::path file = disk / _file.filename();
            {
                Log log;
                CapturingSink sink;
                log.AddSink(&sink);
                PrefsStore store(log);
                // Opening needs no space; if it needed some, the store must play on in memory.
                const bool opened = store.OpenFile(file);
                if (store.Snapshot() != stored) return int(WrongValues);
                // If the store opened, the log must be empty. If it did not, there must be one
                // entry that has both the consequence and the system's reason.
                if (opened ? !sink.Entries().empty()
                           : sink.Entries().size() != 1 || !sink.Contains("progress is not being saved") ||
                                 !sink.Contains("No space left on device"))
                    return int(WrongLogLines);
                store.SetInt("played", 1);
                // The result is ignored: with no space left the commit may fail, but the value
                // must still be readable from memory.
                store.Commit();
                if (store.GetInt("played") != 1) return int(InMemoryPlayFailed);
            }
            // Makes room again, so the reopening below shows whether the stored values came
            // through the full disk.
            if (!fs::remove(disk / "filler", ec)) return int(MountSetupFailed);
            for (const auto& entry : fs::directory_iterator(disk))
                if (entry.path().filename().string().find(".broken-") != std::string::npos) return int(StoreLost);
            Log log;
            PrefsStore store(log);
            if (!store.OpenFile(file)) return int(StoreLost);
            Entries kept = store.Snapshot();
            // Whether this write landed depends on the space the commit needed, so it is left out
            // of the comparison.
            std::erase_if(kept, [](const auto& entry) { return entry.first == "played"; });
            return int(kept == stored ? MountPassed : StoreLost);
        });
        if (exit == NoMountNamespace) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(exit, MountPassed);
    }
}

// --- Failing commits ---------------------------------------------------------------------------

TEST_F(PrefsStoreTest, ACommitBlockedByALockIsLoggedOnceAndRetriedUntilItLands)
{
    auto store = OpenStore();
    store->SetInt("old", 1);
    store->SetInt("kept", 2);
    ASSERT_TRUE(store->Commit());

    {
        RawDb locker(_file);
        // Keeps the store's commits out, as another process in the middle of writing would.
        locker.Exec("BEGIN EXCLUSIVE");
        store->DeleteKey("old");
        for (int frame = 0; frame < 5; ++frame) {
            store->SetInt("frame", frame);
            EXPECT_FALSE(store->Commit());
        }
        // Five failed commits, one error: a repeated failure is not logged again.
        EXPECT_EQ(Errors(), 1u);
        EXPECT_EQ(Errors(_file.string()), 1u);
        // The deletion of "old" and the last value of "frame". Five writes to the same key still
        // count as one change.
        EXPECT_EQ(store->PendingCount(), 2u);
        EXPECT_EQ(store->GetInt("frame"), 4);
        EXPECT_FALSE(store->HasKey("old"));
        locker.Exec("COMMIT");
    }
    // The retry needs no new write; the changes kept from the failed frames land now.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(OnDisk(), (Entries{{"frame", 4}, {"kept", 2}}));

    // Once a commit has landed, the next failure is news again.
    {
        RawDb locker(_file);
        locker.Exec("BEGIN EXCLUSIVE");
        store->SetInt("frame", 5);
        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Commit());
        // One more error for the second run of failures, although two commits failed in it.
        EXPECT_EQ(Errors(), 2u);
        locker.Exec("ROLLBACK");
    }
    store.reset(); // the destructor's commit gets through
    EXPECT_EQ(OnDisk(), (Entries{{"frame", 5}, {"kept", 2}}));
    EXPECT_EQ(Errors(), 2u);
}

// --- Default location ----------------------------------------------------------------------------

class DefaultPrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Keeps an unset variable apart from an empty one, so TearDown can unset it again
            // instead of leaving it empty.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : _saved) Put(name, value);
    }
    // Sets the variable, replacing an old value, or removes it when there is none.
    static void Put(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DefaultPrefsFileTest, FollowsXdgDataHomeOnlyWhenItIsAbsolute)
{
    struct Case {
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as if it were not set, and the path under HOME is
    // used.
    const std::vector<Case> cases = {
        {"/srv/data", "/srv/data/zoo/prefs.sqlite"},
        {std::nullopt, "/home/keeper/.local/share/zoo/prefs.sqlite"},
        {"", "/home/keeper/.local/share/zoo/prefs.sqlite"},
        {"relative/data", "/home/keeper/.local/share/zoo/prefs.sqlite"},
    };
    // A fixed home makes the expected paths the same on any machine; TearDown puts the real one
    // back.
    Put("HOME", "/home/keeper");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        Put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultPrefsFile(), c.expected);
    }
}

} // namespace
} // namespace platform
