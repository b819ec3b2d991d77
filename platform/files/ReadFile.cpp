/*
 * Reads one regular file into memory under a size bound, and reports a failure as words in the
 * result instead of throwing its own errors. ReadFile opens the path, checks kind and size on the
 * open descriptor, then reads until the end of the file. FileDescriptor closes the descriptor on
 * each way out.
 */
#include "files/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fmt/format.h>

namespace platform {

namespace {

// Owns the descriptor and can't be copied, since two owners would close the same number twice. A
// negative one from a failed open is held but not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }

private:
    int _fd;
};

FileRead Failed(std::string error)
{
    FileRead read;
    read.error = std::move(error);
    return read;
}

std::string SystemError(int code)
{
    return std::error_code(code, std::system_category()).message();
}

std::string TooLarge(size_t maxBytes)
{
    return fmt::format("is larger than the {} bytes allowed", maxBytes);
}

} // namespace

FileRead ReadFile(const std::filesystem::path& file, size_t maxBytes)
{
    // Non-blocking, so a FIFO without a writer is refused below instead of waited on.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return Failed(fmt::format("can't be opened: {}", SystemError(errno)));
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the file read even if the path is
    // replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) return Failed(fmt::format("can't be read: {}", SystemError(errno)));
    if (S_ISDIR(info.st_mode)) return Failed("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Failed("is not a regular file");
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) return Failed(TooLarge(maxBytes));

    FileRead read;
    read.text.resize(static_cast<size_t>(info.st_size));
    size_t size = 0;
    // The size from fstat is only a first guess, and the end is known when a read returns 0. A
    // 100-byte file fills its buffer, which then grows to 4096 bytes, or to 101 if maxBytes is
    // 100, so that the next read has room to find the end or one byte too many.
    for (;;) {
        // Room for one byte past the bound, to tell a file that grew past it.
        if (read.text.size() == size) read.text.resize(std::min(maxBytes + 1, std::max<size_t>(size * 2, 4096)));
        const ssize_t got = ::read(fd.Get(), read.text.data() + size, read.text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(fmt::format("can't be read: {}", SystemError(errno)));
        if (got == 0) break;
        size += static_cast<size_t>(got);
        if (size > maxBytes) return Failed(TooLarge(maxBytes));
    }
    // Cuts off the unused room, which is also there when the file shrank after fstat.
    read.text.resize(size);
    read.ok = true;
    return read;
}

} // namespace platform
