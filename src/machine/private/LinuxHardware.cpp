#include "machine/Hardware.h"
#include "machine/Machine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vex::machine {

bool isRoot()
{
    return getuid() == 0;
}

bool raiseIoPrivilege()
{
    return iopl(3) == 0;
}

std::uint32_t readPort(std::uint16_t port, PortWidth width)
{
    if (width == PortWidth::Byte)
        return inb(port);
    return width == PortWidth::Word ? inw(port) : inl(port);
}

void writePort(std::uint16_t port, PortWidth width, std::uint32_t value)
{
    if (width == PortWidth::Byte)
        outb(static_cast<std::uint8_t>(value), port);
    else if (width == PortWidth::Word)
        outw(static_cast<std::uint16_t>(value), port);
    else
        outl(value, port);
}

FileDescriptor openDevice(std::string_view path, int flags)
{
    return FileDescriptor::open(std::string(path), flags);
}

int controlDevice(const FileDescriptor& device, unsigned long request, void* argument)
{
    return ioctl(device.get(), request, argument);
}

ssize_t readDevice(const FileDescriptor& device, void* bytes, std::size_t count, off_t offset)
{
    return TEMP_FAILURE_RETRY(pread(device.get(), bytes, count, offset));
}

ssize_t writeDevice(const FileDescriptor& device, const void* bytes, std::size_t count, off_t offset)
{
    return TEMP_FAILURE_RETRY(pwrite(device.get(), bytes, count, offset));
}

bool waitUntilReadable(const FileDescriptor& device, std::chrono::microseconds deadline)
{
    // Not select, whose sets overflow in a host program with more than 1024 descriptors.
    pollfd watched{.fd = device.get(), .events = POLLIN, .revents = 0};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - monotonicTime());
        const int ready = poll(&watched, 1, static_cast<int>(std::clamp<long>(left.count(), 0, INT_MAX)));
        if (ready >= 0 || errno != EINTR)
            return ready > 0 && (watched.revents & POLLIN) != 0;
    }
}

Mapping mapDevice(const FileDescriptor& device, std::uint64_t offset, std::size_t length)
{
    void* bytes = mmap(nullptr, length, PROT_READ, MAP_SHARED, device.get(), static_cast<off_t>(offset));
    return {bytes == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(bytes), Unmap{length}};
}

} // namespace vex::machine
