#include "prefs/PrefsStore.h"

#include "log/Log.h"
#include "prefs/PrefsDatabase.h"
#include "prefs/PrefsFiles.h"
#include "prefs/PrefsRows.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// "1 change", "2 changes".
std::string Changes(size_t count)
{
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

// Writes `rows` into a fresh file that stands alone (no -wal), ready to be renamed into place.
bool BuildFresh(const fs::path& file, const std::vector<PrefsRow>& rows, Log& log, std::string& error)
{
    RemoveWithCompanions(file);
    PrefsTable scratch;
    PrefsDatabase db;
    const PrefsOpenResult opened = db.Open(file, log, scratch);
    if (opened.outcome != PrefsOpenOutcome::Opened) {
        error = file.string() + " " + opened.reason;
        return false;
    }
    return db.Insert(rows, error) && db.Detach(error);
}

// What became of a corrupt file's entries, for the log.
std::string Salvaged(const PrefsSalvage& salvage)
{
    const std::string kept = std::to_string(salvage.rows.size());
    if (!salvage.expected) {
        return (salvage.rows.empty() ? std::string("starting with fresh preferences, as none of its entries could be read")
                                     : "carried its " + kept + " readable entries into fresh preferences") +
               "; how many were lost is unknown";
    }
    const std::string had = std::to_string(*salvage.expected);
    const long long lost = std::max(0LL, *salvage.expected - static_cast<long long>(salvage.rows.size()));
    return (salvage.rows.empty() ? "starting with fresh preferences, as none of its " + had + " entries could be read"
                                 : "carried " + kept + " of its " + had + " entries into fresh preferences") +
           ": " + std::to_string(lost) + " entries lost";
}

} // namespace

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
    if (!_db) return;
    const size_t pending = PendingCount();
    if (!Commit())
        _log.Error("prefs: " + Changes(pending) + " not saved to " + _file.string() + " are lost");
    _db.reset();
    _file.clear();
}

bool PrefsStore::OpenFile(const fs::path& file)
{
    Close();
    _table.Reset();
    _commitFailureLogged = false;
    if (file.empty()) return KeepInMemory("no preferences file given");

    const std::string name = file.string();
    std::error_code ec;
    const fs::path directory = file.parent_path();
    if (!directory.empty() && (fs::create_directories(directory, ec), ec))
        return KeepInMemory("cannot create the data directory " + directory.string() + " for " + name + " (" +
                            ec.message() + ")");

    // A store in a folder that cannot be written cannot make its -wal and -shm files, even when
    // the file itself may be written; SQLite would say "unable to open", or open it and fail
    // every commit.
    if (const std::string folder = FolderUnwritable(file); !folder.empty())
        return PlayOnFromFile(file, name + " is in a folder that cannot be written (" + folder + ")", true);

    const bool existed = PathExists(file);
    auto db = std::make_unique<PrefsDatabase>();
    const PrefsOpenResult opened = db->Open(file, _log, _table);
    if (opened.outcome == PrefsOpenOutcome::Opened) {
        _db = std::move(db);
        _file = file;
        return true;
    }
    db.reset(); // let go of the file before reading or moving it
    _table.Reset();
    if (opened.outcome == PrefsOpenOutcome::ReadOnly || opened.outcome == PrefsOpenOutcome::Unavailable)
        return PlayOnFromFile(file, name + " " + opened.reason, opened.outcome == PrefsOpenOutcome::ReadOnly);
    // A file this call created holds nothing of anyone's; whatever went wrong, it is no loss.
    if (!existed) return KeepInMemory(name + " " + opened.reason);
    return Replace(file, opened.reason, opened.outcome == PrefsOpenOutcome::Corrupt);
}

bool PrefsStore::KeepInMemory(const std::string& why, bool readOnly)
{
    const size_t count = _table.Count();
    _log.Error(std::string("prefs: ") + (readOnly ? "changes will not be saved: " : "progress is not being saved: ") +
               why + "; " +
               (count > 0 ? "playing on with its " + std::to_string(count) + (count == 1 ? " entry" : " entries") + " in memory"
                          : std::string("playing on from defaults")));
    return false;
}

// The file is left exactly as it is; what of it can be read without writing keeps the game going.
bool PrefsStore::PlayOnFromFile(const fs::path& file, const std::string& why, bool readOnly)
{
    PrefsReader reader;
    std::string error;
    if (reader.Open(file, error)) reader.Load(_table);
    return KeepInMemory(why, readOnly);
}

// Moves a broken file aside for a fresh one. The entries of a corrupt file that still read go
// into the fresh file, built beside it first, so a failure on the way leaves the broken file in
// its place to be salvaged again at the next start.
bool PrefsStore::Replace(const fs::path& file, const std::string& reason, bool corrupt)
{
    const std::string name = file.string();
    PrefsSalvage salvage;
    if (corrupt) {
        PrefsReader reader;
        std::string error;
        if (reader.Open(file, error)) salvage = SalvagePrefsRows(reader.Handle());
    }
    const auto keepSalvaged = [&](const std::string& why) {
        _table.Reset();
        for (auto& [key, value] : salvage.rows) _table.AppendLoaded(std::move(key), std::move(value));
        return KeepInMemory(why);
    };

    const fs::path fresh = WithSuffix(file, ".salvaged");
    std::string error;
    if (!salvage.rows.empty() && !BuildFresh(fresh, salvage.rows, _log, error)) {
        RemoveWithCompanions(fresh);
        return keepSalvaged(name + " " + reason + " and its readable entries cannot be saved (" + error + ")");
    }
    const fs::path movedTo = MoveAside(file, error);
    if (movedTo.empty()) {
        RemoveWithCompanions(fresh);
        return keepSalvaged(name + " " + reason + " and cannot be moved aside (" + error + ")");
    }
    std::error_code ec;
    if (!salvage.rows.empty() && (fs::rename(fresh, file, ec), ec))
        return keepSalvaged(name + " " + reason + ", was moved aside to " + movedTo.string() + ", and " +
                            fresh.string() + " holding its readable entries cannot take its place (" + ec.message() +
                            ")");

    auto db = std::make_unique<PrefsDatabase>();
    const PrefsOpenResult reopened = db->Open(file, _log, _table);
    if (reopened.outcome != PrefsOpenOutcome::Opened) {
        db.reset();
        return keepSalvaged(name + " " + reason + " and was moved aside to " + movedTo.string() +
                            ", but fresh preferences cannot start: " + reopened.reason);
    }
    _db = std::move(db);
    _file = file;
    _log.Error("prefs: " + name + " " + reason + "; moved it aside to " + movedTo.string() + " and " +
               (corrupt ? Salvaged(salvage) : "starting with fresh preferences"));
    return true;
}

template <typename T> const T* PrefsStore::Find(std::string_view key) const
{
    const PrefsValue* value = _table.Find(key);
    return value ? std::get_if<T>(value) : nullptr;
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
    _table.Set(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    _table.Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    _table.Set(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return _table.Find(key) != nullptr;
}

void PrefsStore::DeleteKey(std::string_view key)
{
    _table.Erase(key);
}

void PrefsStore::DeleteAll()
{
    _table.EraseAll();
}

bool PrefsStore::Commit()
{
    if (_table.PendingCount() == 0) return true;
    if (_db) {
        std::string error;
        if (!_db->Write(_table, error)) {
            if (!_commitFailureLogged)
                _log.Error("prefs: progress is not being saved: cannot save " + Changes(PendingCount()) + " to " +
                           _file.string() + " (" + error + "); playing on in memory and retrying at every commit");
            _commitFailureLogged = true;
            return false;
        }
        _commitFailureLogged = false;
    }
    _table.MarkCommitted();
    return true;
}

// A pending DeleteAll counts as one change.
size_t PrefsStore::PendingCount() const
{
    return _table.PendingCount();
}

bool PrefsStore::IsPersistent() const
{
    return _db != nullptr;
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Snapshot() const
{
    return _table.Snapshot();
}

} // namespace platform
