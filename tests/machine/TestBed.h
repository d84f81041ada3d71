// What every test on the simulated machine includes. Each test, with or without a fixture, starts on a fresh machine
// in an empty working directory, with the debug output off.
#pragma once

#include "tests/machine/SimulatedMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

/// The first line of a test that needs, or leaves behind, state that is fixed once per process. Under CTest every
/// test has a process of its own anyway; this keeps it so when the test program is run by hand.
#define RUN_IN_OWN_PROCESS()                                                                                           \
    if (!::vex::test::hasOwnProcess())                                                                                 \
    return ::vex::test::runAgainAlone()

namespace vex::test {

/// The machine of the running test.
inline SimulatedMachine& theMachine()
{
    return SimulatedMachine::current();
}

/// Runs the action with the debug output on, and answers what it wrote there.
std::string debugOutputOf(const std::function<void()>& action);

/// What the action did to the machine: see SimulatedMachine::traceOf().
inline std::vector<std::string> traceOf(const std::function<void()>& action)
{
    return theMachine().traceOf(action);
}

/// How many descriptors the process has open. Compare two counts to find a leak.
std::size_t openDescriptorCount();

/// Sets an environment variable, or with null removes it, until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

/// The bytes that hexadecimal digits spell. White space between them is for the reader: bytesOf("01 0a00").
std::string bytesOf(std::string_view hexDigits);

/// Those bytes, and zeros up to the size.
std::string padded(std::string bytes, std::size_t size);

bool hasOwnProcess();
void runAgainAlone();

} // namespace vex::test
