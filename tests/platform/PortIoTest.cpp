#include "platform/PortIo.h"
#include "tests/platform/Failures.h"

#include <thread>

using namespace vex::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Every port is given with bits above the sixteenth.
const struct {
    void (*call)();
    const char* access;
} kCalls[] = {
    {[] { EXPECT_EQ(hwxIoportinb(0x10070), 0xD4); }, "in8 70 d4"},
    {[] { EXPECT_EQ(hwxIoportinw(0x10070), 0xC3D4); }, "in16 70 c3d4"},
    {[] { EXPECT_EQ(hwxIoportinl(0x10070), 0xA1B2C3D4); }, "in32 70 a1b2c3d4"},
    {[] { EXPECT_EQ(hwxGetPhysicalByte(0x100000070), 0xD4); }, "in8 70 d4"},
    {[] { EXPECT_EQ(hwxGetPhysicalWord(0x100000070), 0xC3D4); }, "in16 70 c3d4"},
    {[] { EXPECT_EQ(hwxGetPhysicalDWord(0x100000070), 0xA1B2C3D4); }, "in32 70 a1b2c3d4"},
    {[] { hwxIoportoutb(0x1F084, 0x81); }, "out8 f084 81"},
    {[] { hwxIoportoutw(0x1F084, 0x8102); }, "out16 f084 8102"},
    {[] { hwxIoportoutl(0x1F084, 0x81020304); }, "out32 f084 81020304"},
    {[] { hwxSetPhysicalByte(0x10001F084, 0x81); }, "out8 f084 81"},
    {[] { hwxSetPhysicalWord(0x10001F084, 0x8102); }, "out16 f084 8102"},
    {[] { hwxSetPhysicalDWord(0x10001F084, 0x81020304); }, "out32 f084 81020304"},
};

TEST(PortIo, EachCallIsOneAccessOfItsWidthInAnyThread)
{
    theMachine().addPorts<PortLatch>(0x70, 1, 0xA1B2C3D4);
    for (const auto& [call, access] : kCalls)
        EXPECT_THAT(traceOf([run = call] { std::thread(run).join(); }), ElementsAre(access));
}

TEST(PortIo, ThePrivilegeIsAskedForEveryTime)
{
    hwxIoportinb(0x70);
    theMachine().setPrivilege(SimulatedMachine::Privilege::RootWithoutPorts);
    const auto trace = traceOf([] {
        for (const auto& [call, access] : kCalls)
            EXPECT_EQ(errorOf(call), "Internal diagnostic error: Operation not permitted") << access;
    });
    EXPECT_THAT(trace, IsEmpty());

    theMachine().setPrivilege(SimulatedMachine::Privilege::Root);
    EXPECT_EQ(hwxIoportinb(0x70), 0xFF);
}

} // namespace
