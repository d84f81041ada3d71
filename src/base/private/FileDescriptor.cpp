#include "base/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vex {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    const FileDescriptor previous(std::exchange(m_fd, other.release()));
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    // Whoever gives up on a descriptor is about to report why.
    const int reason = errno;
    close();
    errno = reason;
}

FileDescriptor FileDescriptor::open(const std::string& path, int flags, mode_t mode)
{
    return FileDescriptor(TEMP_FAILURE_RETRY(::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode)));
}

bool FileDescriptor::close()
{
    return m_fd >= 0 && ::close(release()) == 0;
}

std::optional<std::string> FileDescriptor::readAll() const
{
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_fd, chunk, sizeof chunk));
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(chunk, count);
    }
}

bool FileDescriptor::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_fd, bytes.data(), bytes.size()));
        if (count <= 0)
            return false;
        bytes.remove_prefix(count);
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path)
{
    const FileDescriptor file = FileDescriptor::open(path, O_RDONLY);
    return file ? file.readAll() : std::nullopt;
}

bool appendToFile(const std::string& path, std::string_view bytes)
{
    const FileDescriptor file = FileDescriptor::open(path, O_WRONLY | O_CREAT | O_APPEND, 0666);
    return file && file.writeAll(bytes);
}

} // namespace vex
