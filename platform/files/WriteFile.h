#pragma once
// Writing a file whole, so that a reader never sees half of it.
//   WriteFileAtomically - writes beside the file (FILE.tmp), flushes it to the disk, then
//                         renames it over FILE; a failure leaves FILE as it was and no .tmp
//
// The rename is one step for every reader: an old or a new FILE, never a mix, even when the run
// is killed in between.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// False, with what went wrong in words (no path) in `error`, when FILE could not be written.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

} // namespace platform
