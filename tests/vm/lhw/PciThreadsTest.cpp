/*
 * Checks that PCI name lookups and the summary give the right texts when four threads ask for them
 * at once, each ten times over, in a process where no earlier test has made these calls.
 */
#include "tests/machine/PciTree.h"
#include "tests/machine/TestBed.h"
#include "vm/lhw/PciNames.h"
#include "vm/lhw/PciSummary.h"

#include <thread>

using namespace testing;
using namespace vex::test;

namespace {

TEST(PciThreads, NameQueriesAndSummariesRunSideBySideFromTheFirstCallOn)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writePhysicalMemory(0, "");
    theMachine().writeFile("pcivendors.txt", "1ABC Alder\n");
    theMachine().writeFile("pciboards.xml",
                           "<SSBoardList><PCI><dev id='1ABC0001'><name>Twin Port</name></dev></PCI></SSBoardList>");
    addPciFunction("00:00.0", {.vendor = 0x1ABC, .device = 1});

    const auto ask = [] {
        for (int round = 0; round < 10; ++round) {
            std::string vendor, device;
            EXPECT_TRUE(GetPCIVendorName(0x1ABC, vendor) && hwxGetPCIDeviceName(device, 0x1ABC, 1, 2, 3));
            EXPECT_EQ(vendor + ' ' + device, "Alder Twin Port");
            EXPECT_THAT(hwxGetPCISummary(), AllOf(HasSubstr("Alder"), HasSubstr("Twin Port")));
        }
    };
    // A std::jthread joins when it is destroyed, so the test ends only after all four have
    // finished their rounds.
    const std::jthread threads[] = {std::jthread(ask), std::jthread(ask), std::jthread(ask), std::jthread(ask)};
}

} // namespace
