// The library's door to the machine, opening on the simulated one.
#include "machine/Hardware.h"
#include "machine/Machine.h"
#include "support/Sleep.h"
#include "tests/machine/SimulatedMachine.h"

using vex::test::SimulatedMachine;

// A program's own definition takes precedence over the support library's.
void SleepMS(unsigned milliseconds)
{
    // SleepMS(5) thus returns at once, moves monotonicTime() by 5000 microseconds and is traced as
    // "sleep 5ms".
    vex::machine::sleepFor(std::chrono::milliseconds(milliseconds));
}

namespace vex::machine {

std::string systemPath(std::string_view path)
{
    // The result is a real path in the temporary tree. It must not be given to openDevice(), which
    // translates its path itself and would put the prefix in front twice.
    return SimulatedMachine::current().pathOf(path);
}

void sleepFor(std::chrono::microseconds duration)
{
    SimulatedMachine::current().sleepFor(duration);
}

std::chrono::microseconds monotonicTime()
{
    return SimulatedMachine::current().now();
}

std::time_t calendarTime()
{
    // Both clocks have one source and cannot drift apart. Part seconds are dropped: 999 ms adds 0,
    // 1500 ms adds 1.
    return SimulatedMachine::kStartOfCalendar + std::chrono::floor<std::chrono::seconds>(monotonicTime()).count();
}

std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments, ProgramOutput)
{
    // The output mode is not passed on, so an installed function cannot tell which one the caller
    // chose.
    return SimulatedMachine::current().runProgram(arguments);
}

void abortProcessGroup(pid_t group)
{
    SimulatedMachine::current().abortProcessGroup(group);
}

void writeSystemLog(const std::string& message)
{
    SimulatedMachine::current().log(message);
}

FileDescriptor connectToLocalPort(std::uint16_t port)
{
    return SimulatedMachine::current().connectTo(port);
}

bool isRoot()
{
    // RootWithoutPorts counts as root here, while raiseIoPrivilege() fails for it.
    return SimulatedMachine::current().privilege() != SimulatedMachine::Privilege::User;
}

bool raiseIoPrivilege()
{
    return SimulatedMachine::current().raiseIoPrivilege();
}

std::uint32_t readPort(std::uint16_t port, PortWidth width)
{
    return SimulatedMachine::current().readPort(port, width);
}

void writePort(std::uint16_t port, PortWidth width, std::uint32_t value)
{
    SimulatedMachine::current().writePort(port, width, value);
}

FileDescriptor openDevice(std::string_view path, int flags)
{
    return SimulatedMachine::current().openDevice(std::string(path), flags);
}

int controlDevice(const FileDescriptor& device, unsigned long request, void* argument)
{
    // Here and below, an open descriptor must come from openDevice(), or the machine throws.
    return SimulatedMachine::current().controlDevice(device, request, argument);
}

ssize_t readDevice(const FileDescriptor& device, void* bytes, std::size_t count, off_t offset)
{
    // The span hands the model the bounds of the caller's buffer.
    return SimulatedMachine::current().readDevice(device, {static_cast<std::uint8_t*>(bytes), count}, offset);
}

ssize_t writeDevice(const FileDescriptor& device, const void* bytes, std::size_t count, off_t offset)
{
    return SimulatedMachine::current().writeDevice(device, {static_cast<const std::uint8_t*>(bytes), count}, offset);
}

bool waitUntilReadable(const FileDescriptor& device, std::chrono::microseconds deadline)
{
    // The deadline is a time of monotonicTime(), not a duration: to wait one second, pass the
    // present time plus one second.
    return SimulatedMachine::current().waitUntilReadable(device, deadline);
}

Mapping mapDevice(const FileDescriptor& device, std::uint64_t offset, std::size_t length)
{
    // The mapping outlives the descriptor, since mmap() keeps its own hold on the file.
    return SimulatedMachine::current().mapDevice(device, offset, length);
}

} // namespace vex::machine
