#include "platform/Reboot.h"

#include "machine/Machine.h"

#include <unistd.h>

using namespace std::chrono_literals;
using namespace vex;

namespace {

// The child is a copy of the host program: it must neither return into that nor run its exit handlers.
[[noreturn]] void abortGroupAndReboot() noexcept
{
    const pid_t group = getpgrp();
    setsid();
    machine::abortProcessGroup(group);
    machine::sleepFor(500ms);
    machine::runProgram({"/bin/sh", "-c", "reboot"}, machine::ProgramOutput::Inherited);
    _exit(1);
}

} // namespace

int hwxReboot()
{
    if (fork() == 0)
        abortGroupAndReboot();
    machine::sleepFor(10s);
    return 0;
}
