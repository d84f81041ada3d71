// What a test puts behind I/O ports and device nodes. The machine calls its models one at a time.
//
// A model decodes bytes by literal offsets, never with the library's structures: a layout error must not cancel out.
#pragma once

#include "machine/Hardware.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vex::test {

using machine::PortWidth;

/// A device behind a range of I/O ports. The offset counts from the first port of the range.
class PortModel {
public:
    virtual ~PortModel() = default;
    virtual std::uint32_t read(unsigned offset, PortWidth width) = 0;
    virtual void write(unsigned offset, PortWidth width, std::uint32_t value) = 0;
};

/// The driver behind a device node. It answers as the kernel's do: a failure is a negated error number.
class DeviceModel {
public:
    virtual ~DeviceModel() = default;
    virtual int control(unsigned long /*request*/, void* /*argument*/) { return -ENOTTY; }
    virtual ssize_t read(std::span<std::uint8_t> /*bytes*/, off_t /*offset*/) { return -EINVAL; }
    virtual ssize_t write(std::span<const std::uint8_t> /*bytes*/, off_t /*offset*/) { return -EINVAL; }
    /// From when on the machine's clock there is something to read, or nothing when a wait would be in vain.
    virtual std::optional<std::chrono::microseconds> readableAt() { return std::nullopt; }
};

/// A port that reads as what was last written.
struct PortLatch : PortModel {
    explicit PortLatch(std::uint32_t initial = 0) : value(initial) {}
    std::uint32_t read(unsigned, PortWidth) override { return value; }
    void write(unsigned, PortWidth, std::uint32_t written) override { value = written; }

    std::uint32_t value;
};

/// A driver that is one function.
class IoctlDevice : public DeviceModel {
public:
    using Handler = std::function<int(unsigned long request, void* argument)>;

    explicit IoctlDevice(Handler handler) : m_handler(std::move(handler)) {}
    int control(unsigned long request, void* argument) override { return m_handler(request, argument); }

private:
    Handler m_handler;
};

} // namespace vex::test
