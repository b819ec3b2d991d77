/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * steps run in the order write, flush, close, rename; the first failure sets the error text, skips
 * the rename and has the temporary removed.
 */
#include "files/WriteFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

// Reads errno, so it must be called right after the failed call, before another can change it.
std::string ErrnoText(const char* what)
{
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// One write may take only part of the text, so the rest is offered again until none is left.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue; // a signal came mid-write: carry on
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error)
{
    // In the same folder, so the rename normally stays within one file system, as it must to
    // succeed.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot be created");
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = ErrnoText("cannot be written");
    // Flushed before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot be flushed to the disk");
    }
    // Closes after a failure too, but then keeps the earlier error.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot be written");
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, file, ec);
        if (ec) {
            ok = false;
            error = "cannot take the place of the old file (" + ec.message() + ")";
        }
    }
    if (!ok) std::filesystem::remove(temporary, ec); // no leftover beside it
    return ok;
}

} // namespace platform
