// The library's door to the machine, opening on the simulated one.
#include "machine/Machine.h"
#include "support/Sleep.h"
#include "tests/machine/SimulatedMachine.h"

using vex::test::SimulatedMachine;

// A program's own definition takes precedence over the support library's.
void SleepMS(unsigned milliseconds)
{
    vex::machine::sleepFor(std::chrono::milliseconds(milliseconds));
}

namespace vex::machine {

std::string systemPath(std::string_view path)
{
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

std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments, ProgramOutput)
{
    return SimulatedMachine::current().runProgram(arguments);
}

void writeSystemLog(const std::string& message)
{
    SimulatedMachine::current().log(message);
}

FileDescriptor connectToLocalPort(std::uint16_t port)
{
    return SimulatedMachine::current().connectTo(port);
}

} // namespace vex::machine
