/*
 * Treats a preferences file and its SQLite companions as one set: MoveAside finds a name free for
 * all of them, renames the main file first, then the companions that exist.
 */
#include "prefs/PrefsFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::string FolderUnwritable(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) == 0) return {};
    return std::strerror(errno);
}

bool PathExists(const fs::path& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a taken name.
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix)
{
    fs::path result = path;
    result += suffix;
    return result;
}

fs::path MoveAside(const fs::path& file, std::string& error)
{
    const std::string base = file.string() + ".broken-" + Stamp();
    fs::path target;
    for (int n = 1;; ++n) {
        target = n == 1 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
        // A second move within the same second gets .2, then .3. A leftover companion alone also
        // rules a name out, since SQLite would pair it with the moved file.
        if (!PathExists(target) && !PathExists(WithSuffix(target, "-wal")) && !PathExists(WithSuffix(target, "-shm"))) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    // Nothing has moved yet, so the set stays together.
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::string_view suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (PathExists(companion)) fs::rename(companion, WithSuffix(target, suffix), ec);
    }
    return target;
}

void RemoveWithCompanions(const fs::path& file)
{
    // Errors land in ec unread, so one failed removal does not stop the rest.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ec);
}

} // namespace platform
