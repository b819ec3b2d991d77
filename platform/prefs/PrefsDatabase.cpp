#include "prefs/PrefsDatabase.h"

#include "log/Log.h"
#include "prefs/PrefsFiles.h"
#include "prefs/PrefsFormat.h"
#include "prefs/PrefsRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// What an SQLite failure says about the file. Only damage and foreign content are the file's
// fault; everything else may pass.
PrefsOpenResult Failed(sqlite3* db, int rc)
{
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // SQLite's words ("disk I/O error") do not say what the system refused (a full disk, no
    // descriptor left); it keeps the system's error for these two results only.
    const int primary = rc & 0xff;
    if (const int error = db ? sqlite3_system_errno(db) : 0;
        error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
        message += ": " + std::string(std::strerror(error));
    switch (primary) {
    case SQLITE_CORRUPT: return {PrefsOpenOutcome::Corrupt, "is corrupt (" + message + ")"};
    case SQLITE_NOTADB: return {PrefsOpenOutcome::NotOurs, "is not a database (" + message + ")"};
    case SQLITE_READONLY: return {PrefsOpenOutcome::ReadOnly, "is read-only (" + message + ")"};
    default: return {PrefsOpenOutcome::Unavailable, "cannot be used now (" + message + ")"};
    }
}

int Step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// Runs a query and hands its first row to `read`; SQLITE_OK when there was one.
template <typename Read> int QueryFirst(sqlite3* db, const char* sql, Read read)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        read(statement);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_ERROR;
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int& result)
{
    return QueryFirst(db, sql, [&](sqlite3_stmt* row) { result = sqlite3_column_int(row, 0); });
}

int QueryText(sqlite3* db, const char* sql, std::string& result)
{
    return QueryFirst(db, sql, [&](sqlite3_stmt* row) {
        const unsigned char* text = sqlite3_column_text(row, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    });
}

// quick_check's report, which runs over many lines, as one: its first problem and how many follow.
std::string FirstProblem(const std::string& report)
{
    std::string first;
    size_t more = 0;
    for (size_t start = 0; start < report.size();) {
        const size_t end = std::min(report.find('\n', start), report.size());
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.starts_with("***")) continue;
        if (first.empty()) first = line;
        else ++more;
    }
    if (first.empty()) return report;
    return more == 0 ? first : first + ", and " + std::to_string(more) + " more problems";
}

// Whether the file is ours and sound; `fresh` when it is an empty database to adopt.
PrefsOpenResult Inspect(sqlite3* db, bool& fresh)
{
    fresh = false;
    int rc = SQLITE_OK;
    int applicationId = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK) return Failed(db, rc);
    if (applicationId != kPrefsApplicationId) {
        if (applicationId != 0) {
            char id[16];
            std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(applicationId));
            return {PrefsOpenOutcome::NotOurs, std::string("belongs to another application (application id ") + id + ")"};
        }
        int objects = 0;
        if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return Failed(db, rc);
        if (objects != 0) return {PrefsOpenOutcome::NotOurs, "is a database of another application"};
        fresh = true;
    }
    // quick_check reads every page once; integrity_check would also cross-check indexes, which
    // the file does not have, at a cost that grows faster than the file.
    std::string check;
    if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return Failed(db, rc);
    if (check != "ok") return {PrefsOpenOutcome::Corrupt, "is corrupt (" + FirstProblem(check) + ")"};
    return {};
}

// A path as the file part of an SQLite URI.
std::string UriPath(const fs::path& file)
{
    std::string uri;
    for (const char c : file.string()) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri;
}

} // namespace

// --- PrefsDatabase ------------------------------------------------------------------------------

PrefsDatabase::~PrefsDatabase()
{
    for (sqlite3_stmt* statement : {_begin, _commit, _rollback, _upsert, _erase, _eraseAll}) sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

PrefsOpenResult PrefsDatabase::Open(const fs::path& file, Log& log, PrefsTable& table)
{
    table.Reset();
    int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Failed(_db, rc);
    sqlite3_extended_result_codes(_db, 1);
    // Opening may wait out another instance's commit; a commit itself never waits (see below).
    sqlite3_busy_timeout(_db, 200);
    // Until the file proves ours, closing must not checkpoint (and so rewrite) someone else's WAL.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading a file it may not write (a read-only folder, disk or file):
    // nothing could be saved into it.
    if (sqlite3_db_readonly(_db, "main") == 1) return {PrefsOpenOutcome::ReadOnly, "is read-only"};

    bool fresh = false;
    if (PrefsOpenResult inspected = Inspect(_db, fresh); inspected.outcome != PrefsOpenOutcome::Opened) return inspected;

    std::string mode;
    if ((rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Failed(_db, rc);
    if (mode != "wal") log.Warning("prefs: " + file.string() + " stays in journal mode '" + mode + "', not WAL");
    if ((rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failed(_db, rc);

    int objects = 0;
    if ((rc = QueryInt(_db, kPrefsSchemaObjects, objects)) != SQLITE_OK) return Failed(_db, rc);
    if (fresh || objects != kPrefsSchemaObjectCount) {
        // Schema, count and id land together, so a file with our id always has all of them.
        const std::string setup = std::string("BEGIN IMMEDIATE;") + kPrefsSchema +
                                  "PRAGMA application_id=" + std::to_string(kPrefsApplicationId) + ";COMMIT";
        if ((rc = sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            const PrefsOpenResult failed = Failed(_db, rc);
            if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }

    if ((rc = Prepare("BEGIN IMMEDIATE", _begin)) != SQLITE_OK || (rc = Prepare("COMMIT", _commit)) != SQLITE_OK ||
        (rc = Prepare("ROLLBACK", _rollback)) != SQLITE_OK ||
        (rc = Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      _upsert)) != SQLITE_OK ||
        (rc = Prepare("DELETE FROM prefs WHERE key = ?1", _erase)) != SQLITE_OK ||
        (rc = Prepare("DELETE FROM prefs", _eraseAll)) != SQLITE_OK)
        return Failed(_db, rc);

    size_t skipped = 0;
    if ((rc = LoadPrefsRows(_db, table, skipped)) != SQLITE_OK) return Failed(_db, rc);
    if (skipped > 0)
        log.Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " + file.string());
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A commit that meets a lock fails at once and is retried next frame, never stalling one.
    sqlite3_busy_timeout(_db, 0);
    return {};
}

int PrefsDatabase::Prepare(const char* sql, sqlite3_stmt*& statement)
{
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
}

bool PrefsDatabase::Upsert(const std::string& key, const PrefsValue& value)
{
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, kPrefsKindInt);
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, kPrefsKindFloat);
        // float -> double is exact, so the value comes back bit for bit.
        if (std::isnan(*f)) sqlite3_bind_null(_upsert, 3);
        else sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, kPrefsKindString);
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(_upsert) == SQLITE_DONE;
}

bool PrefsDatabase::Erase(const std::string& key)
{
    sqlite3_bind_text(_erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(_erase) == SQLITE_DONE;
}

// All of it or none of it: any failure rolls the transaction back.
template <typename Body> bool PrefsDatabase::Transaction(Body body, std::string& error)
{
    const bool ok = Step(_begin) == SQLITE_DONE && body() && Step(_commit) == SQLITE_DONE;
    if (!ok) {
        error = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) Step(_rollback);
    }
    // The bound texts belong to entries that may be gone before the next commit.
    sqlite3_clear_bindings(_upsert);
    sqlite3_clear_bindings(_erase);
    return ok;
}

bool PrefsDatabase::Write(const PrefsTable& table, std::string& error)
{
    return Transaction(
        [&] {
            if (table.ErasesAll() && Step(_eraseAll) != SQLITE_DONE) return false;
            bool ok = true;
            table.ForEachPending([&](const std::string& key, const std::optional<PrefsValue>& value) {
                ok = value ? Upsert(key, *value) : Erase(key);
                return ok;
            });
            return ok;
        },
        error);
}

bool PrefsDatabase::Insert(const std::vector<PrefsRow>& rows, std::string& error)
{
    return Transaction(
        [&] {
            for (const auto& [key, value] : rows)
                if (!Upsert(key, value)) return false;
            return true;
        },
        error);
}

bool PrefsDatabase::Detach(std::string& error)
{
    std::string mode;
    const int rc = QueryText(_db, "PRAGMA journal_mode=DELETE", mode);
    if (rc == SQLITE_OK && mode == "delete") return true;
    error = rc == SQLITE_OK ? "stays in journal mode '" + mode + "'" : sqlite3_errmsg(_db);
    return false;
}

// --- PrefsReader --------------------------------------------------------------------------------

PrefsReader::~PrefsReader()
{
    Close();
}

void PrefsReader::Close()
{
    sqlite3_close_v2(_db);
    _db = nullptr;
    if (!_copy.empty()) {
        std::error_code ec;
        fs::remove_all(_copy, ec);
        _copy.clear();
    }
}

bool PrefsReader::TryOpen(const std::string& name, int flags, std::string& error)
{
    int rc = sqlite3_open_v2(name.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 200);
        // Reading the schema proves the connection can read at all (a WAL file needs its -shm).
        int objects = 0;
        rc = QueryInt(_db, "SELECT count(*) FROM sqlite_master", objects);
    }
    if (rc == SQLITE_OK) return true;
    error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
}

bool PrefsReader::Open(const fs::path& file, std::string& error)
{
    Close();
    if (TryOpen(file.string(), SQLITE_OPEN_READONLY, error)) return true;

    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec) {
        std::string folder = (fs::temp_directory_path(ec) / "zoo-prefs-XXXXXX").string();
        if (!ec && mkdtemp(folder.data())) {
            _copy = folder;
            const fs::path copy = _copy / "prefs.sqlite";
            if (fs::copy_file(file, copy, ec) && fs::copy_file(wal, WithSuffix(copy, "-wal"), ec) &&
                TryOpen(copy.string(), SQLITE_OPEN_READWRITE, error))
                return true;
            Close();
        }
    }
    return TryOpen("file:" + UriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

PrefsOpenResult PrefsReader::Load(PrefsTable& table)
{
    table.Reset();
    bool fresh = false;
    PrefsOpenResult result = Inspect(_db, fresh);
    if (result.outcome == PrefsOpenOutcome::Opened) {
        size_t skipped = 0;
        const int rc = fresh ? SQLITE_OK : LoadPrefsRows(_db, table, skipped);
        if (rc == SQLITE_OK) return result;
        result = Failed(_db, rc);
        table.Reset();
    }
    if (result.outcome == PrefsOpenOutcome::Corrupt)
        for (auto& [key, value] : SalvagePrefsRows(_db).rows) table.AppendLoaded(std::move(key), std::move(value));
    return result;
}

} // namespace platform
