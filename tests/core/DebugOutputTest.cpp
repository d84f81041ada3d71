#include "core/DebugOutput.h"
#include "tests/machine/TestBed.h"

#include <unistd.h>

namespace vex::test {
namespace {

using namespace std::string_literals;
using testing::ContainsRegex;
using testing::ElementsAre;

TEST(DebugOutput, ALineGoesToAllFourPlacesOnlyWhileTheSwitchIsOn)
{
    RUN_IN_OWN_PROCESS();
    theMachine().listenOn(4322);
    testing::internal::CaptureStderr();

    EXPECT_EQ(dbgprintf("off\n"), 0);
    EXPECT_FALSE(SetDebugOutput(true));
    errno = EIO;
    EXPECT_EQ(dbgprintf("%s %d\n", "100%s", 1), 8);
    EXPECT_EQ(errno, EIO);
    dbgprintf("two\n");
    EXPECT_TRUE(SetDebugOutput(false));

    EXPECT_EQ(testing::internal::GetCapturedStderr(), "100%s 1\ntwo\n");
    EXPECT_EQ(theMachine().readFile("/dev/tty1"), "100%s 1\ntwo\n");
    EXPECT_THAT(theMachine().systemLog(), ElementsAre("100%s 1\n", "two\n"));
    EXPECT_THAT(theMachine().receivedOn(4322), ElementsAre("100%s 1\n\0"s, "two\n\0"s));
}

TEST(DebugOutput, TheListenerIsServedOnDescriptorZeroToo)
{
    RUN_IN_OWN_PROCESS();
    theMachine().listenOn(4322);
    close(STDIN_FILENO);
    debugOutputOf([] { dbgprintf("line"); });
    EXPECT_THAT(theMachine().receivedOn(4322), ElementsAre("line\0"s));
}

TEST(DebugOutput, TheTargetIsReadAtTheFirstLineAndNeverAgain)
{
    RUN_IN_OWN_PROCESS();
    dbgprintf("off\n");
    theMachine().writeFile("diagconfig.xml", "<config debugOutputTarget='first.log'/>");
    EnableDebugOutput(true);
    dbgprintf("one\n");
    theMachine().writeFile("diagconfig.xml", "<config debugOutputTarget='second.log'/>");
    dbgprintf("two\n");

    EXPECT_EQ(theMachine().readFile("first.log"), "one\ntwo\n");
    EXPECT_FALSE(theMachine().hasFile("/dev/tty1"));
}

TEST(DebugOutput, AConfigurationWithoutATargetGivesTheCurrentDefault)
{
    RUN_IN_OWN_PROCESS();
    static char target[] = "default.log";
    defaultOutputTarget = target;
    theMachine().writeFile("diagconfig.xml", "<config/>");
    debugOutputOf([] { dbgprintf("line\n"); });
    EXPECT_EQ(theMachine().readFile("default.log"), "line\n");
}

TEST(DebugOutput, AMalformedConfigurationThrowsNothingAndKeepsTheConsole)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("diagconfig.xml", "<config debugOutputTarget='file.log'>");
    debugOutputOf([] { dbgprintf("first\n"); });
    EXPECT_EQ(debugOutputOf([] { dbgprintf("second\n"); }), "second\n");
    EXPECT_THAT(theMachine().readFile("/dev/tty1"), testing::EndsWith("=== backtrace end===\nfirst\nsecond\n"));
}

TEST(DebugOutput, BinaryDataBreaksItsLines)
{
    unsigned char bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(debugOutputOf([&] { PrintBinaryData(bytes, 3, 2); }), "0a ff \n00 \n");
    EXPECT_EQ(debugOutputOf([&] { PrintBinaryData(bytes, 3, 3); }), "0a ff 00 \n\n");
    EXPECT_EQ(debugOutputOf([&] { PrintBinaryData(bytes, 3, 0); }), "0a ff 00 \n");
}

TEST(DebugOutput, ABacktraceNamesItsFramesAndAddsTheLocationsThatAreKnown)
{
    const char* withoutLocation = "bt 0[01]: [^\n]*\\] \\[dbgprinttrace\\(\\)\\]\n";
    EXPECT_THAT(debugOutputOf(dbgprinttrace), ContainsRegex(withoutLocation));

    std::string location;
    theMachine().installProgram("addr2line", [&](const std::vector<std::string>& arguments) {
        EXPECT_THAT(arguments, ElementsAre("addr2line", "-e", testing::StartsWith("/"), testing::StartsWith("0x")));
        return machine::ProgramResult{0, location};
    });
    location = "??:0\n";
    EXPECT_THAT(debugOutputOf(dbgprinttrace), ContainsRegex(withoutLocation));
    location = "file.cpp:12\n";
    EXPECT_THAT(debugOutputOf(dbgprinttrace), testing::HasSubstr("] [dbgprinttrace()] [file.cpp:12]\n"));
}

} // namespace
} // namespace vex::test
