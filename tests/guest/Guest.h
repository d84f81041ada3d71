// What every test in the emulated server includes. machines.sh says what that server has.
//
// The tests of one machine share a boot and run one after another, as root. Each has a process of its own, so it
// finds the library as it was loaded, and an empty working directory. The hardware is not reset between them: put
// back what you change. Files may be written anywhere; they never reach the host.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vex::test {

/// Which of the machines this is, such as "standard". Empty anywhere else.
std::string machineName();

/// The standard output of a shell command, such as "lspci -n". The test fails unless the command succeeds.
std::string outputOf(const std::string& command);

/// The pieces of a text between its separators, without the white space around them. A last empty piece is dropped.
std::vector<std::string> split(const std::string& text, char separator);

/// The lines of outputOf(), likewise.
inline std::vector<std::string> linesOf(const std::string& command)
{
    return split(outputOf(command), '\n');
}

} // namespace vex::test
