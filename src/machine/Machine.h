// The one door between the library and the machine that it runs on.
//
// These functions are bound at link time: the shipped library links the Linux ones in private/, the tests link
// tests/machine/. Keep the door narrow. Whatever a plain file can imitate is reached by opening systemPath().
// Ports and device nodes are in Hardware.h.
#pragma once

#include "base/FileDescriptor.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vex::machine {

/// Where a path of the system, such as "/dev/mem", is to be opened. A relative path stays as it is.
std::string systemPath(std::string_view path);

/// Sleeps for the whole time, also when a signal arrives.
void sleepFor(std::chrono::microseconds duration);

/// A clock for time-outs, which nobody can set.
std::chrono::microseconds monotonicTime();

/// The date and time, in seconds since 1970.
std::time_t calendarTime();

enum class ProgramOutput { Captured, Inherited };

struct ProgramResult {
    /// Nothing when a signal ended the program, or when the host program reaps its children itself.
    std::optional<int> exitStatus;
    /// The standard output, when it was captured.
    std::string output;
};

/// Runs a program to its end, without a shell. The first argument names it; a name without a slash is looked up in
/// PATH. Answers nothing when it cannot be started.
std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments,
                                        ProgramOutput output = ProgramOutput::Captured);

/// Sends SIGABRT to every process of a group, unless that is init's.
void abortProcessGroup(pid_t group);

/// Writes an informational message to the system log.
void writeSystemLog(const std::string& message);

/// A TCP connection to 127.0.0.1, or none.
FileDescriptor connectToLocalPort(std::uint16_t port);

} // namespace vex::machine
