/*
 * Checks that the PCI and the sensor summary share one lock, which other programs can hold too.
 * Each test asks for a stored summary on a second thread while the lock is taken, sees it stall,
 * and collects it once the lock is free.
 */
#include "ipmi/IpmiSensorInfo.h"
#include "support/Files.h"
#include "support/LinuxNamedSemaphore.h"
#include "tests/ipmi/IpmiTestBed.h"
#include "tests/machine/PciTree.h"
#include "vm/lhw/PciSummary.h"

#include <future>

namespace vex::test {
namespace {

using namespace std::chrono_literals;

// The summary that is asked for meanwhile is a stored one, so that nothing but the lock can hold it up.
class SummaryCaches : public testing::Test {
protected:
    static constexpr char kStored[] = "<stored/>\n";

    void expectToWait(std::string (*getSummary)())
    {
        // The future must outlive this call: the destructor of one from std::async waits for its
        // thread, which would deadlock while the caller's lock is still held.
        waiter = std::async(std::launch::async, getSummary);
        EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    }

    std::future<std::string> waiter;
};

TEST_F(SummaryCaches, ThePciSummaryWaitsWhileTheSensorsAreRead)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("pcisummary.xml", kStored);
    addBmcWithSensors().script = [&](const Request& request, Reply&) {
        if (request.command == 0x0601)
            expectToWait(hwxGetPCISummary);
    };
    hwxGetIPMISummary();
    EXPECT_EQ(waiter.get(), kStored);
}

TEST_F(SummaryCaches, TheSensorSummaryWaitsWhileThePciFunctionsAreRead)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("ipmisensors.xml", kStored);
    addPciFunction("00:00.0", {.vendor = 0x1ABC, .device = 1});
    theMachine().installProgram("./pcislotnumber", [&](const Texts&) {
        expectToWait(hwxGetIPMISummary);
        return machine::ProgramResult{1, ""};
    });
    hwxGetPCISummary();
    EXPECT_EQ(waiter.get(), kStored);
}

TEST_F(SummaryCaches, AnotherProgramTakesItsTurnWithSemaphore300)
{
    theMachine().writeFile("ipmisensors.xml", kStored);
    {
        const LinuxNamedSemaphore turn(GetProgramDirectory(), 300, true, 1);
        expectToWait(hwxGetIPMISummary);
    }
    // Fetched outside the block, because the semaphore is given back only when turn is destroyed.
    EXPECT_EQ(waiter.get(), kStored);
}

} // namespace
} // namespace vex::test
