// The half of the door (see Machine.h) that leads to hardware: privileges, I/O ports and device nodes.
//
// Like the system calls behind them, these functions throw nothing and leave the reason for a failure in errno.
#pragma once

#include "base/FileDescriptor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <sys/mman.h>
#include <sys/types.h>

namespace vex::machine {

/// Whether the real user is root.
bool isRoot();

/// Allows the calling thread, and no other, to use all I/O ports.
bool raiseIoPrivilege();

enum class PortWidth { Byte = 8, Word = 16, DWord = 32 };

/// One input or output instruction. It is fatal in a thread that has not raised its I/O privilege.
std::uint32_t readPort(std::uint16_t port, PortWidth width);
void writePort(std::uint16_t port, PortWidth width, std::uint32_t value);

/// Opens a device node, or a file of the kernel that stands for registers. The path is the system's own, such as
/// "/dev/mem": it needs no systemPath().
FileDescriptor openDevice(std::string_view path, int flags);

/// ioctl, pread and pwrite.
int controlDevice(const FileDescriptor& device, unsigned long request, void* argument);
ssize_t readDevice(const FileDescriptor& device, void* bytes, std::size_t count, off_t offset);
ssize_t writeDevice(const FileDescriptor& device, const void* bytes, std::size_t count, off_t offset);

/// Whether the device has something to read before monotonicTime() passes the deadline. A signal does not end the
/// wait, and a deadline in the past still looks once.
bool waitUntilReadable(const FileDescriptor& device, std::chrono::microseconds deadline);

struct Unmap {
    std::size_t length = 0;
    void operator()(const std::uint8_t* bytes) const { munmap(const_cast<std::uint8_t*>(bytes), length); }
};
using Mapping = std::unique_ptr<const std::uint8_t[], Unmap>;

/// A shared, read-only mapping from a page-aligned offset, or null.
Mapping mapDevice(const FileDescriptor& device, std::uint64_t offset, std::size_t length);

} // namespace vex::machine
