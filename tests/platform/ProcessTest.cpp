// Affinity, time, the reboot and the controller base classes.
#include "platform/Affinity.h"
#include "platform/Clock.h"
#include "platform/Controller.h"
#include "platform/Reboot.h"
#include "tests/machine/TestBed.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace vex::test;
using testing::ElementsAre;

namespace {

// Binding is tested in the emulated server, whose processors are known.
TEST(Affinity, KnowsNoProcessorAbove31AndAlwaysNamesTheFirst)
{
    const unsigned allowed = hwxGetTaskAffinity();
    EXPECT_EQ(debugOutputOf([] { hwxSetTaskAffinity(1UL << 32); }), "sched_setaffinity call failed\n");
    EXPECT_EQ(hwxGetTaskAffinity(), allowed);
    EXPECT_EQ(debugOutputOf([] { EXPECT_EQ(hwxGetCurrentCPU(), 0); }), "The current CPU is : [[ 0 ]]");
}

TEST(Affinity, IsAvailableOfflineButNotOnline)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_FALSE(hwxCheckAffinityAvailability());
    const ScopedVariable offline("TALOS", "1");
    EXPECT_TRUE(hwxCheckAffinityAvailability());
}

TEST(Affinity, IsAvailableOnlineInTheFactory)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("diagconfig.xml", "<config><factory/></config>");
    EXPECT_TRUE(hwxCheckAffinityAvailability());
}

TEST(Clock, ANegativeCountDoesNotSleep)
{
    const auto trace = traceOf([] {
        for (const short count : {250, -1, 32767})
            EXPECT_EQ(SleepMS(count), 0);
    });
    EXPECT_THAT(trace, ElementsAre("sleep 250ms", "sleep 32767ms"));
    EXPECT_EQ(GetClockTime(), SimulatedMachine::kStartOfCalendar + 33);
}

/// Calls hwxReboot in a process group of its own, and exits with 0 when it survives and all is as it should be then.
[[noreturn]] void rebootInOwnGroup(void (*onAbort)(int))
{
    if (setpgid(0, 0) != 0)
        _exit(2);
    // A real SIGABRT, but no core file.
    prctl(PR_SET_DUMPABLE, 0);
    std::signal(SIGABRT, onAbort);
    theMachine().allowSignalsTo(getpid());

    const auto trace = traceOf([] {
        if (hwxReboot() != 0)
            _exit(3);
    });
    int status = 0;
    wait(&status);
    _exit(trace == std::vector<std::string>{"sleep 10000ms"} && WIFEXITED(status) && WEXITSTATUS(status) == 1 ? 0 : 4);
}

/// How the caller ended, once the process that reboots has ended too.
int statusAfterReboot(void (*onAbort)(int))
{
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const vex::FileDescriptor readEnd(ends[0]);
    vex::FileDescriptor writeEnd(ends[1]);
    theMachine().installProgram("/bin/sh", [&](const std::vector<std::string>& arguments) {
        writeEnd.writeAll(arguments.at(1) + ' ' + arguments.at(2) + " at " +
                          std::to_string(theMachine().now().count()));
        return vex::machine::ProgramResult{};
    });

    const pid_t caller = fork();
    if (caller == 0)
        rebootInOwnGroup(onAbort);
    writeEnd.close();
    EXPECT_EQ(readEnd.readAll(), "-c reboot at 500000");
    int status = -1;
    waitpid(caller, &status, 0);
    return status;
}

TEST(Reboot, AbortsTheCallersGroupAndThenRunsTheCommand)
{
    const int status = statusAfterReboot(SIG_DFL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
}

TEST(Reboot, ACallerThatSurvivesWaitsTenSeconds)
{
    EXPECT_EQ(statusAfterReboot(SIG_IGN), 0);
}

TEST(I2CController, FindsNoEepromAndIsDeletedThroughEitherBase)
{
    struct Minimal : I2CController {
        int ReadByte(int, int, int, int, int, int, int) override { return 0; }
        int WriteByte(int, int, int, unsigned char, int, int, int, int) override { return 0; }
        void CopyFromPointer(const Persistent*) override {}
        const char* GetRealClassName() const override { return "Minimal"; }
        Persistent* CreateCopy() const override { return new Minimal(*this); }

        std::shared_ptr<int> token = std::make_shared<int>();
    };

    Minimal original;
    EXPECT_FALSE(original.isEepromInstall(0, 0, 0xA0, 0, -1, -1, -1));
    {
        const std::unique_ptr<Controller> first = std::make_unique<Minimal>(original);
        const std::unique_ptr<Persistent> second(original.CreateCopy());
        EXPECT_EQ(original.token.use_count(), 3);
    }
    EXPECT_EQ(original.token.use_count(), 1);
}

} // namespace
