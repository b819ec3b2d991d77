#pragma once
// Reading a data file whole, safely: only a regular file, and only up to a size.
//   FileRead - the text read, or why nothing was
//   ReadFile - reads one file whole
//
// A folder, a device (/dev/zero), a FIFO or a socket is refused without being read, and opening
// never waits for a writer. A file larger than maxBytes is refused before it is read (one that
// grows while it is read stops at the bound and is refused too), so no input can use up memory.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct FileRead {
    bool ok = false;
    std::string text;  // the file's bytes, when ok
    std::string error; // when not ok: what is wrong, in words ("is a folder", ...), without the path
};

FileRead ReadFile(const std::filesystem::path& file, size_t maxBytes);

} // namespace platform
