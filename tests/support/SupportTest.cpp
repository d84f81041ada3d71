#include "support/DynamicLibrary.h"
#include "support/Files.h"
#include "support/LinuxNamedSemaphore.h"
#include "tests/machine/TestBed.h"

#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::test {
namespace {

using namespace std::chrono_literals;

TEST(LinuxNamedSemaphore, WaitsForAnotherProcessUntilThatDies)
{
    // A directory that nobody can write to, and a name that no other run of this test has.
    const std::string name = "/proc/" + std::to_string(getpid()) + std::string(200, 'x');
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);

    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const LinuxNamedSemaphore held(name, 300, true, 1);
        writeEnd.close();
        sleep(60);
        _exit(0);
    }
    writeEnd.close();
    readEnd.readAll();

    const LinuxNamedSemaphore otherId(name, 301, true, 1);
    const LinuxNamedSemaphore otherName(name + "y", 300, true, 1);
    std::promise<void> acquired, release;
    auto waiter = std::async(std::launch::async, [&] {
        const LinuxNamedSemaphore same(name, 300, true, 1);
        acquired.set_value();
        release.get_future().wait();
    });
    auto whenAcquired = acquired.get_future();
    EXPECT_EQ(whenAcquired.wait_for(50ms), std::future_status::timeout);

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(whenAcquired.wait_for(30s), std::future_status::ready);
    auto third = std::async(std::launch::async, [&] { const LinuxNamedSemaphore afterTheWaiter(name, 300, true, 1); });
    EXPECT_EQ(third.wait_for(50ms), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(third.wait_for(30s), std::future_status::ready);
}

TEST(Files, AReadOnlyDescriptorTakesTheExclusiveLock)
{
    theMachine().writeFile("file", "");
    const FileDescriptor reader = FileDescriptor::open("file", O_RDONLY);
    const FileDescriptor other = FileDescriptor::open("file", O_RDONLY);

    ASSERT_EQ(lockfile(reader.get()), 0);
    EXPECT_EQ(flock(other.get(), LOCK_SH | LOCK_NB), -1);
    ASSERT_EQ(unlockfile(reader.get()), 0);
    EXPECT_EQ(flock(other.get(), LOCK_SH | LOCK_NB), 0);
}

TEST(Files, TheProgramDirectoryHoldsTheProgram)
{
    EXPECT_TRUE(FileExists(GetProgramDirectory() + "/support_tests"));
    EXPECT_FALSE(FileExists("support_tests"));
}

TEST(DynamicLibrary, FindsOnlyWhatTheNamedLibraryHas)
{
    char mathLibrary[] = "libm.so.6";
    char missing[] = "no-such-thing";
    char cosine[] = "cos";

    void* library = OpenDynamicLib(mathLibrary);
    ASSERT_NE(library, DLIB_NONE);
    EXPECT_EQ(reinterpret_cast<double (*)(double)>(GetFnAddress(library, cosine))(0), 1);
    EXPECT_EQ(GetFnAddress(library, missing), nullptr);
    EXPECT_EQ(OpenDynamicLib(missing), DLIB_NONE);
    EXPECT_EQ(GetFnAddress(DLIB_NONE, cosine), nullptr);
}

} // namespace
} // namespace vex::test
