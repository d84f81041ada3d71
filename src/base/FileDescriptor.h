#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace vex {

/// Owns a descriptor, or none. After a failure errno tells why.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    /// Opens a file such that no child inherits it and no terminal becomes the host's controlling one.
    static FileDescriptor open(const std::string& path, int flags, mode_t mode = 0);

    explicit operator bool() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

    /// Closes now, for callers that must know whether their writes arrived.
    bool close();

    /// Everything from the current position to the end, or nothing when a read fails.
    std::optional<std::string> readAll() const;

    /// Whether every byte was written.
    bool writeAll(std::string_view bytes) const;

private:
    int m_fd = -1;
};

/// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::string& path);

/// Appends to a file, which is created when missing. Answers whether every byte was written.
bool appendToFile(const std::string& path, std::string_view bytes);

} // namespace vex
