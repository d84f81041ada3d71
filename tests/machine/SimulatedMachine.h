#pragma once

#include "base/FileDescriptor.h"
#include "machine/Machine.h"
#include "tests/machine/DeviceModels.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vex::test {

/// What the library finds behind machine/Machine.h in a test: system paths lead into a temporary tree, programs are
/// functions, ports and device nodes reach models, and a sleep only advances the clock. It starts without any device,
/// for a caller who is root. While it lives, the process works in an empty directory of its own.
///
/// Every test is given a fresh one (see TestBed.h). A fuzzer or benchmark constructs its own.
class SimulatedMachine {
public:
    using Program = std::function<machine::ProgramResult(const std::vector<std::string>& arguments)>;

    SimulatedMachine();
    ~SimulatedMachine();

    /// The one that lives now. Without one the process aborts.
    static SimulatedMachine& current();

    // Files. An absolute path is one of the simulated system, a relative one lies in the working directory.

    std::string pathOf(std::string_view path) const;
    /// Creates the file and the directories above it.
    void writeFile(std::string_view path, std::string_view bytes) const;
    /// Throws when the file cannot be read.
    std::string readFile(std::string_view path) const;
    bool hasFile(std::string_view path) const;
    /// Overwrites bytes of a file that exists.
    void patchFile(std::string_view path, std::uint64_t offset, std::string_view bytes) const;

    // Programs. One that was not installed cannot be started.

    void installProgram(const std::string& name, Program program);
    std::optional<machine::ProgramResult> runProgram(const std::vector<std::string>& arguments) const;

    /// The library's signals reach no real process but those of this group, which the test must have made.
    void allowSignalsTo(pid_t group) { m_expendableGroup = group; }
    void abortProcessGroup(pid_t group);

    // Time. The clock starts at 0, which the calendar takes for kStartOfCalendar.

    static constexpr std::time_t kStartOfCalendar = 1'700'000'000;
    std::chrono::microseconds now() const { return m_now; }
    void sleepFor(std::chrono::microseconds duration);
    /// Lets each port access advance the clock, for code that polls against it without sleeping.
    void setPortAccessTime(std::chrono::microseconds duration) { m_portAccessTime = duration; }

    // Privileges

    /// User: no ports, no node under /dev, no writing to /sys. RootWithoutPorts is root under a locked-down kernel.
    enum class Privilege { Root, RootWithoutPorts, User };
    void setPrivilege(Privilege privilege) { m_privilege = privilege; }
    Privilege privilege() const { return m_privilege; }

    // I/O ports. One without a model reads as all ones. The machine owns its models.

    /// auto& uart = machine.addPorts<Uart>(0x3F8, 8); A later model hides an earlier one.
    template <typename Model, typename... Arguments>
    Model& addPorts(std::uint16_t first, unsigned count, Arguments&&... arguments)
    {
        const auto model = std::make_shared<Model>(std::forward<Arguments>(arguments)...);
        attachPorts(first, count, model);
        return *model;
    }
    void attachPorts(std::uint16_t first, unsigned count, std::shared_ptr<PortModel> model);

    // Device nodes. One without a model is a plain file: see writeFile(), and PciTree.h.

    /// auto& bmc = machine.addDevice<Bmc>("/dev/ipmi0"); The node is created unless it exists.
    template <typename Model, typename... Arguments>
    Model& addDevice(const std::string& path, Arguments&&... arguments)
    {
        const auto model = std::make_shared<Model>(std::forward<Arguments>(arguments)...);
        attachDevice(path, model);
        return *model;
    }
    void attachDevice(const std::string& path, std::shared_ptr<DeviceModel> model);
    /// From now on machine::openDevice() fails with this error number, or with 0 no longer.
    void refuseOpen(const std::string& path, int error);

    // Physical memory. The first write creates /dev/mem, with 4 GiB of zeros that take no room.

    void writePhysicalMemory(std::uint64_t address, std::string_view bytes);
    /// From now on a mapping that touches these bytes fails with EPERM.
    void forbidPhysicalMemory(std::uint64_t address, std::uint64_t length);

    // The trace

    /// What the action did to the machine, in order. Nothing is recorded at other times, so fuzzers and benchmarks
    /// pay nothing for it. Times are decimal, all other numbers hexadecimal:
    ///
    ///     "in8 71 26", "out16 700 beef"             port, value
    ///     "open /dev/mem ro", "open /dev/ipmi0 rw"  also when it fails
    ///     "ioctl /dev/ipmi0 8028690d"
    ///     "read PATH 20 2", "write PATH 20 2"       offset, count
    ///     "map /dev/mem f0000 10000"                offset, length
    ///     "sleep 5ms", "sleep 20us"
    ///     "wait /dev/ipmi0 1000ms"                  the time that passed
    std::vector<std::string> traceOf(const std::function<void()>& action);

    // The library's side of the hardware: see machine/Hardware.h.

    bool raiseIoPrivilege();
    std::uint32_t readPort(std::uint16_t port, PortWidth width);
    void writePort(std::uint16_t port, PortWidth width, std::uint32_t value);
    FileDescriptor openDevice(const std::string& path, int flags);
    int controlDevice(const FileDescriptor& device, unsigned long request, void* argument);
    ssize_t readDevice(const FileDescriptor& device, std::span<std::uint8_t> bytes, off_t offset);
    ssize_t writeDevice(const FileDescriptor& device, std::span<const std::uint8_t> bytes, off_t offset);
    bool waitUntilReadable(const FileDescriptor& device, std::chrono::microseconds deadline);
    machine::Mapping mapDevice(const FileDescriptor& device, std::uint64_t offset, std::size_t length);

    // The system log and the loopback network

    void log(const std::string& message);
    std::vector<std::string> systemLog() const;
    /// From now on connections to the port succeed.
    void listenOn(std::uint16_t port);
    FileDescriptor connectTo(std::uint16_t port);
    /// What was sent to the port since the last call: one text for each connection, all of which must be closed.
    std::vector<std::string> receivedOn(std::uint16_t port);

private:
    struct Range {
        std::uint64_t first;
        std::uint64_t count;
        bool overlaps(const Range& other) const
        {
            return first < other.first + other.count && other.first < first + count;
        }
    };

    struct Ports {
        Range range;
        std::shared_ptr<PortModel> model;
    };

    struct Node {
        std::string path;
        std::shared_ptr<DeviceModel> model;
        int openError = 0;
    };

    const Ports* reachPort(std::uint16_t port);
    Node& nodeAt(const std::string& path);
    const Node& nodeOf(const FileDescriptor& device);
    void spendTime(std::string_view activity, std::chrono::microseconds duration);
    void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::filesystem::path m_previousDirectory;
    std::filesystem::path m_directory;
    std::map<std::string, Program> m_programs;
    std::atomic<std::chrono::microseconds> m_now{};
    std::atomic<Privilege> m_privilege = Privilege::Root;
    pid_t m_expendableGroup = 0;

    // Recursive, because a model may sleep.
    std::recursive_mutex m_hardwareMutex;
    std::chrono::microseconds m_portAccessTime{};
    std::vector<Ports> m_ports;
    std::map<std::string, Node> m_nodes;
    std::map<ino_t, const Node*> m_nodesByInode;
    std::vector<Range> m_forbiddenMemory;
    std::vector<std::string>* m_trace = nullptr;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_systemLog;
    std::map<std::uint16_t, std::vector<FileDescriptor>> m_connections;
};

} // namespace vex::test
