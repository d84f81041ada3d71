/*
 * Follows debug output to a TCP listener on this machine, the system log's socket, the first
 * console and a configured file. Where a target has to be prepared, the test does so before it
 * calls EnableDebugOutput(true) and prints. The sockets do not block, so a message that fails to
 * arrive ends in a failed check and not in a hanging test.
 */
#include "tests/guest/Guest.h"

#include "base/FileDescriptor.h"
#include "base/ScopeExit.h"
#include "core/DebugOutput.h"

#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::string_literals;
using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

// Nothing here waits: what the library sends to this machine has arrived when it returns.
template <typename Address>
FileDescriptor boundSocket(int family, int type, const Address& address)
{
    FileDescriptor result(socket(family, type | SOCK_NONBLOCK, 0));
    EXPECT_EQ(bind(result.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return result;
}

// The configuration has to be on disk before output is enabled; the temporary stream closes it at
// the end of its statement.
void sendDebugOutputTo(const std::string& file)
{
    std::ofstream("diagconfig.xml") << "<config debugOutputTarget=\"" << file << "\"/>";
    EnableDebugOutput(true);
}

TEST(DebugOutput, ReachesAListenerWithOneConnectionAndAZeroByteForEachLine)
{
    // Shows that nobody listens on the port yet, so the lines below can only have come to the
    // socket bound next.
    EXPECT_EQ(Connect(4322), -1);
    const sockaddr_in address{AF_INET, htons(4322), {htonl(INADDR_LOOPBACK)}, {}};
    const FileDescriptor listener = boundSocket(AF_INET, SOCK_STREAM, address);
    ASSERT_EQ(listen(listener.get(), 8), 0);

    EnableDebugOutput(true);
    dbgprintf("fan %d\n", 1);
    dbgprintf("fan %d\n", 2);

    std::vector<std::string> received;
    // The kernel queues the finished connections, so both lines can be sent before the first
    // accept(). Once the queue is empty accept() returns -1, and the descriptor made from it ends
    // the loop.
    while (const FileDescriptor connection{accept(listener.get(), nullptr, nullptr)})
        received.push_back(connection.readAll().value());
    // The s suffix keeps the zero byte in the expected text, where a plain C string would end
    // before it.
    EXPECT_THAT(received, ElementsAre("fan 1\n\0"s, "fan 2\n\0"s));
}

TEST(DebugOutput, ReachesTheSystemLogAsInformation)
{
    const FileDescriptor log = boundSocket(AF_UNIX, SOCK_DGRAM, sockaddr_un{AF_UNIX, "/dev/log"});
    // Closing a bound local socket leaves its name in the file system, and a later bind() to that
    // name would fail.
    const ScopeExit remove([] { unlink("/dev/log"); });

    EnableDebugOutput(true);
    // The second %s is part of the argument. It would be lost or replaced if the finished line
    // were used as a format once more.
    dbgprintf("%s\n", "100%s of the fans");

    char message[256] = {};
    // One byte is held back, so the zeroed buffer still ends in a zero after the longest message.
    ASSERT_GT(recv(log.get(), message, sizeof message - 1, 0), 0);
    // The number is the facility times 8 plus the severity: 1 * 8 + 6 = 14.
    EXPECT_THAT(message, AllOf(StartsWith("<14>"), EndsWith(": 100%s of the fans\n"))); // user.info
}

TEST(DebugOutput, ShowsOnTheFirstConsoleByDefault)
{
    EnableDebugOutput(true);
    dbgprintf("seen on the screen\n");
    // This device gives the characters now on the screen of the first virtual console, among them
    // what was there before.
    EXPECT_THAT(readFile("/dev/vcs1"), Optional(HasSubstr("seen on the screen")));
}

TEST(DebugOutput, IsAppendedToTheConfiguredTarget)
{
    std::ofstream("trace.txt") << "earlier\n";
    sendDebugOutputTo("trace.txt");
    dbgprintf("later\n");
    EXPECT_EQ(readFile("trace.txt"), "earlier\nlater\n");
}

TEST(DebugOutput, BacktraceNamesTheLibraryFunctionAndTheSourceOfItsCaller)
{
    sendDebugOutputTo("trace.txt");
    dbgprinttrace();

    // The file holds this trace alone, because the test began in an empty directory.
    const std::vector<std::string> lines = split(readFile("trace.txt").value(), '\n');
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "=== backtrace begin===");
    EXPECT_THAT(lines[1], MatchesRegex(R"(bt 00: .*libvexcommon\.so.* \[dbgprinttrace\(\)\].*)"));
    EXPECT_THAT(lines[2], MatchesRegex(R"(bt 01: .* \[.*DebugOutputTest\.cpp:[0-9]+.*\])"));
    EXPECT_EQ(lines.back(), "=== backtrace end===");
}

} // namespace
