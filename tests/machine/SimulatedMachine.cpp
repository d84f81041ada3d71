/*
 * Keeps one disposable machine per process: a temporary tree for its files, a clock that moves
 * only when told to, a table of programs, a trace, a log and socket pairs for its network. The
 * constructor registers the machine for current() and enters its working directory; the destructor
 * undoes both and deletes the tree. File methods find their place through pathOf().
 * m_hardwareMutex guards the trace and each step of the clock, m_mutex the log and the
 * connections. The program table has no lock, so programs are to be installed before other threads
 * run them.
 */
#include "tests/machine/SimulatedMachine.h"

#include "base/Printf.h"
#include "base/ScopeExit.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vex::test {
namespace {

SimulatedMachine* currentMachine = nullptr;

fs::path makeTemporaryDirectory()
{
    std::string path = fs::temp_directory_path() / "vex-machine-XXXXXX";
    // mkdtemp() writes the final name over the X's, hence the mutable string. The canonical form
    // has no symbolic links, so it agrees with what the system reports as the current directory.
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot create " + path);
    return fs::canonical(path);
}

} // namespace

SimulatedMachine::SimulatedMachine() : m_previousDirectory(fs::current_path()), m_directory(makeTemporaryDirectory())
{
    // One at a time, because the working directory belongs to the whole process.
    if (currentMachine)
        throw std::logic_error("there is a simulated machine already");
    fs::create_directories(pathOf("/dev"));
    // Lies beside "root", so relative files never appear in the simulated system.
    fs::create_directory(m_directory / "work");
    fs::current_path(m_directory / "work");
    currentMachine = this;
}

SimulatedMachine::~SimulatedMachine()
{
    currentMachine = nullptr;
    std::error_code ignored;
    // The process leaves the directory before it is deleted. Errors are dropped because a
    // destructor must not throw.
    fs::current_path(m_previousDirectory, ignored);
    fs::remove_all(m_directory, ignored);
}

SimulatedMachine& SimulatedMachine::current()
{
    if (!currentMachine) {
        std::fputs("the library reached for the machine while none was simulated\n", stderr);
        std::abort();
    }
    return *currentMachine;
}

std::string SimulatedMachine::pathOf(std::string_view path) const
{
    // Appended as text, because the / operator of paths would drop the left side before an
    // absolute path. "/dev/mem" becomes "root/dev/mem" below the temporary directory, while
    // "a.txt" stays as it is.
    return (path.starts_with('/') ? (m_directory / "root").string() : "").append(path);
}

void SimulatedMachine::writeFile(std::string_view path, std::string_view bytes) const
{
    // Made absolute because a bare name such as "a.txt" has an empty parent, which
    // create_directories() cannot create.
    const fs::path place = fs::absolute(pathOf(path));
    fs::create_directories(place.parent_path());
    const FileDescriptor file = FileDescriptor::open(place, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!file || !file.writeAll(bytes))
        throw std::runtime_error("cannot write " + place.string());
}

std::string SimulatedMachine::readFile(std::string_view path) const
{
    const std::optional<std::string> bytes = vex::readFile(pathOf(path));
    if (!bytes)
        throw std::runtime_error("cannot read " + std::string(path));
    return *bytes;
}

bool SimulatedMachine::hasFile(std::string_view path) const
{
    return fs::exists(pathOf(path));
}

void SimulatedMachine::patchFile(std::string_view path, std::uint64_t offset, std::string_view bytes) const
{
    // Neither created nor truncated: a missing file throws, and the bytes around the patch
    // survive. A patch beyond the end extends the file with zeros in between.
    const FileDescriptor file = FileDescriptor::open(pathOf(path), O_WRONLY);
    if (!file || lseek(file.get(), static_cast<off_t>(offset), SEEK_SET) < 0 || !file.writeAll(bytes))
        throw std::runtime_error("cannot patch " + std::string(path));
}

void SimulatedMachine::installProgram(const std::string& name, Program program)
{
    m_programs[name] = std::move(program);
}

std::optional<machine::ProgramResult> SimulatedMachine::runProgram(const std::vector<std::string>& arguments) const
{
    // The name must match exactly, path included. An empty argument list throws.
    const auto found = m_programs.find(arguments.at(0));
    if (found == m_programs.end())
        return std::nullopt;
    return found->second(arguments);
}

void SimulatedMachine::abortProcessGroup(pid_t group)
{
    // kill() takes -1 for every process it may signal and 0 for the caller's own group. The first
    // test rules both out, also while m_expendableGroup is still 0.
    if (group > 1 && group == m_expendableGroup)
        kill(-group, SIGABRT);
}

void SimulatedMachine::sleepFor(std::chrono::microseconds duration)
{
    spendTime("sleep", duration);
}

void SimulatedMachine::spendTime(std::string_view activity, std::chrono::microseconds duration)
{
    const std::lock_guard lock(m_hardwareMutex);
    const long count = duration.count();
    // 20000 is traced as "20ms", 1500 as "1500us" and 0 as "0ms".
    const bool whole = count % 1000 == 0;
    trace("%.*s %ld%s", static_cast<int>(activity.size()), activity.data(), whole ? count / 1000 : count,
          whole ? "ms" : "us");
    // Reading and storing are two steps, so the lock is needed although m_now is atomic.
    m_now = now() + duration;
}

std::vector<std::string> SimulatedMachine::traceOf(const std::function<void()>& action)
{
    const auto traceInto = [this](std::vector<std::string>* lines) {
        const std::lock_guard lock(m_hardwareMutex);
        m_trace = lines;
    };
    std::vector<std::string> lines;
    traceInto(&lines);
    // Stops the recording even when the action throws, before the lines it points to are gone. The
    // lock is free while the action runs, so other threads' accesses are recorded too. Calls do
    // not nest: the end of an inner one ends the outer recording.
    const ScopeExit stop([&] { traceInto(nullptr); });
    action();
    return lines;
}

// The caller must hold m_hardwareMutex, which guards m_trace and the lines behind it.
void SimulatedMachine::trace(const char* format, ...)
{
    if (!m_trace)
        return;
    std::va_list arguments;
    va_start(arguments, format);
    m_trace->push_back(formatArguments(format, arguments));
    va_end(arguments);
}

void SimulatedMachine::log(const std::string& message)
{
    const std::lock_guard lock(m_mutex);
    m_systemLog.push_back(message);
}

std::vector<std::string> SimulatedMachine::systemLog() const
{
    const std::lock_guard lock(m_mutex);
    return m_systemLog;
}

void SimulatedMachine::listenOn(std::uint16_t port)
{
    const std::lock_guard lock(m_mutex);
    // Listening again keeps the connections already made.
    m_connections.try_emplace(port);
}

FileDescriptor SimulatedMachine::connectTo(std::uint16_t port)
{
    const std::lock_guard lock(m_mutex);
    int ends[2];
    if (!m_connections.contains(port) || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return {};
    // The machine keeps this end until receivedOn() reads it; the library writes to the other.
    m_connections[port].emplace_back(ends[1]);
    return FileDescriptor(ends[0]);
}

std::vector<std::string> SimulatedMachine::receivedOn(std::uint16_t port)
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> received;
    // Taking the list leaves an empty one, so the port goes on listening. A port that was never
    // listened on throws.
    for (const FileDescriptor& connection : std::exchange(m_connections.at(port), {}))
        received.push_back(connection.readAll().value());
    return received;
}

} // namespace vex::test
