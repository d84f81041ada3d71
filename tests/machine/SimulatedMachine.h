#pragma once

#include "base/FileDescriptor.h"
#include "machine/Machine.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vex::test {

/// What the library finds behind machine/Machine.h in a test: system paths lead into a temporary tree, programs are
/// functions, and a sleep only advances the clock. While it lives, the process works in an empty directory of its own.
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

    // Programs. One that was not installed cannot be started.

    void installProgram(const std::string& name, Program program);
    std::optional<machine::ProgramResult> runProgram(const std::vector<std::string>& arguments) const;

    // Time

    std::chrono::microseconds now() const { return m_now; }
    void sleepFor(std::chrono::microseconds duration);

    // The system log and the loopback network

    void log(const std::string& message);
    std::vector<std::string> systemLog() const;
    /// From now on connections to the port succeed.
    void listenOn(std::uint16_t port);
    FileDescriptor connectTo(std::uint16_t port);
    /// What was sent to the port since the last call: one text for each connection, all of which must be closed.
    std::vector<std::string> receivedOn(std::uint16_t port);

private:
    std::filesystem::path m_previousDirectory;
    std::filesystem::path m_directory;
    std::map<std::string, Program> m_programs;
    std::atomic<std::chrono::microseconds> m_now{};

    mutable std::mutex m_mutex;
    std::vector<std::string> m_systemLog;
    std::map<std::uint16_t, std::vector<FileDescriptor>> m_connections;
};

} // namespace vex::test
