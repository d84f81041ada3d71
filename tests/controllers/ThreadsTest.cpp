/*
 * Starts four threads that fetch the shared registry and read the configuration at the same time,
 * then checks that all of them got the same registry.
 */
#include "controllers/ControllerORB.h"
#include "controllers/SystemConfiguration.h"
#include "tests/controllers/Fixtures.h"

#include <future>

using namespace vex::test;

namespace {

TEST(ControllerThreads, ShareOneRegistryAndReadTheConfigurationAtOnce)
{
    RUN_IN_OWN_PROCESS();
    identifyMachine("07A4h");
    theMachine().writeFile("sysconf.xml", "<c><SYSTEM key='7A4'><APPARATUS name='Fan'/></SYSTEM></c>");

    std::array<std::future<ControllerORB*>, 4> threads;
    for (auto& thread : threads) {
        // The async policy forces a thread of its own, where a deferred call would run one after
        // another inside get().
        thread = std::async(std::launch::async, [] {
            ControllerORB* registry = hwxGetControllerORB();
            EXPECT_TRUE(hwxGetDeviceStatus("Fan"));
            return registry;
        });
    }
    for (auto& thread : threads)
        EXPECT_EQ(thread.get(), hwxGetControllerORB());
}

} // namespace
