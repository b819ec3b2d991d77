#pragma once
// A preferences file together with its SQLite companions, -wal and -shm (private to platform/prefs).

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
// Whether anything (a file, a dangling link) has the name.
bool PathExists(const std::filesystem::path& path);
// Renames `file` and its companions to `<file>.broken-<local time>[.n]` (the companions keep
// their suffix, so the moved file still opens with its journal). Empty when `file` can't be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
// Why nothing new can be made in the folder that holds `file` (a read-only disk or folder);
// empty when something can. Asks the system, which judges even for root on a read-only disk.
std::string FolderUnwritable(const std::filesystem::path& file);
// Removes `file`, its companions and a rollback journal, where they exist.
void RemoveWithCompanions(const std::filesystem::path& file);

} // namespace platform
