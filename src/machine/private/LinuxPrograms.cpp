#include "machine/Machine.h"

#include "base/ScopeExit.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::machine {
namespace {

std::optional<pid_t> start(const std::vector<std::string>& arguments, const FileDescriptor& standardOutput)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&actions); });
    if (standardOutput && posix_spawn_file_actions_adddup2(&actions, standardOutput.get(), STDOUT_FILENO) != 0)
        return std::nullopt;

    pid_t child = 0;
    if (posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    return child;
}

std::optional<int> waitForExit(pid_t child)
{
    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) != child || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments, ProgramOutput output)
{
    int ends[2] = {-1, -1};
    if (arguments.empty() || (output == ProgramOutput::Captured && pipe2(ends, O_CLOEXEC) != 0))
        return std::nullopt;
    FileDescriptor readEnd(ends[0]);

    // Our copy of the write end must be closed, or the read below would never see the end of the output.
    const std::optional<pid_t> child = start(arguments, FileDescriptor(ends[1]));
    if (!child)
        return std::nullopt;

    ProgramResult result;
    if (readEnd)
        result.output = readEnd.readAll().value_or("");
    readEnd.close();
    result.exitStatus = waitForExit(*child);
    return result;
}

void abortProcessGroup(pid_t group)
{
    // To kill(), -1 means every process of the machine and 0 the sender's own group.
    if (group > 1)
        kill(-group, SIGABRT);
}

} // namespace vex::machine
