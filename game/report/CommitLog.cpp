/*
 * Compares the preferences store with what was logged before and appends a line for each
 * difference. The log owns the file handle from Open until its destructor closes it, and refers to
 * the store, which must outlive it. Its memory is the last money logged and the set of paid cost
 * keys.
 */
#include "game/report/CommitLog.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "game/economy/MoneyManager.h"
#include "prefs/PrefsStore.h"

namespace Game {

std::unique_ptr<CommitLog> CommitLog::Open(const std::filesystem::path& file, const platform::PrefsStore& prefs,
                                           std::string& error)
{
    std::FILE* handle = std::fopen(file.c_str(), "w");
    if (!handle) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, out of std::make_unique's reach.
    std::unique_ptr<CommitLog> log(new CommitLog(handle, prefs));
    fmt::print(handle, "# zoo commit log 1: values committed to {}\n", prefs.File().string());
    std::fflush(handle);
    return log;
}

CommitLog::~CommitLog()
{
    std::fclose(_file);
}

void CommitLog::AfterFrame(int64_t frame, const ZooProbe& probe)
{
    // Only what the file holds: nothing of an in-memory store, nothing of a failed commit.
    if (!_prefs.IsPersistent() || _prefs.PendingCount() > 0) return;
    bool wrote = false;
    if (_prefs.HasKey(MoneyManager::kMoneyKey)) {
        const int money = _prefs.GetInt(MoneyManager::kMoneyKey);
        // An empty _money differs from every int, so the first total is logged even when it is 0.
        if (money != _money) {
            _money = money;
            fmt::print(_file, "frame {} money {}\n", frame, money);
            wrote = true;
        }
    }
    for (const ZooProbe::Zone& zone : probe.Zones()) {
        // A missing key is not a paid zone, so HasKey comes before the value is read.
        if (_bought.contains(zone.costKey) || !_prefs.HasKey(zone.costKey) || _prefs.GetInt(zone.costKey) > 0) continue;
        _bought.insert(zone.costKey);
        fmt::print(_file, "frame {} bought {} key {}\n", frame, zone.path, zone.costKey);
        wrote = true;
    }
    if (wrote) std::fflush(_file);
}

} // namespace Game
