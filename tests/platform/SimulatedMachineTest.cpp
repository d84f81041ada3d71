// The parts of the simulated machine that the tests of this folder do not lean on anyway.
#include "machine/Hardware.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/TestBed.h"

#include <fcntl.h>

using namespace std::chrono_literals;
using namespace vex;
using namespace vex::test;
using testing::ElementsAre;

namespace {

struct SlowDevice : DeviceModel {
    std::optional<std::chrono::microseconds> readableAt() override { return 1500ms; }
};

TEST(SimulatedMachine, AWaitEndsWithTheDeadlineOrWhenTheDeviceIsReady)
{
    theMachine().addDevice<SlowDevice>("/dev/slow");
    const auto trace = traceOf([] {
        const FileDescriptor device = machine::openDevice("/dev/slow", O_RDWR);
        EXPECT_FALSE(machine::waitUntilReadable(device, 1s));
        EXPECT_TRUE(machine::waitUntilReadable(device, 2s));
        EXPECT_TRUE(machine::waitUntilReadable(device, 0s));
        machine::sleepFor(20us);
    });
    EXPECT_THAT(trace, ElementsAre("open /dev/slow rw", "wait /dev/slow 1000ms", "wait /dev/slow 500ms",
                                   "wait /dev/slow 0ms", "sleep 20us"));
    EXPECT_EQ(theMachine().now(), 1'500'020us);
}

TEST(SimulatedMachine, ABridgeKnowsItsBuses)
{
    const PciFunction bridge =
        addPciFunction("1a:1e.0", {.vendor = 0x8086, .device = 0x244E, .revision = 7}).bridgeTo(0x20, 0x21);
    EXPECT_EQ(theMachine().readFile("/sys/bus/pci/devices/0000:1a:1e.0/config").substr(0, 16),
              bytesOf("86 80 4e 24  00 00 00 00  07 00 04 06  00 00 01 00"));
    EXPECT_EQ(bridge.dword(0x18), 0x0021201AU);
}

} // namespace
