/*
 * Runs requests and summaries on four threads at once to check that replies do not get mixed up
 * and that the summary is built a single time.
 */
#include "ipmi/IpmiSensorInfo.h"
#include "tests/ipmi/IpmiTestBed.h"

#include <thread>

namespace vex::test {
namespace {

void inFourThreads(const std::function<void(unsigned char thread)>& action)
{
    // The vector's destruction joins the threads, so the function returns after all of them have
    // finished.
    std::vector<std::jthread> threads;
    for (unsigned char thread = 0; thread < 4; ++thread)
        threads.emplace_back(action, thread);
}

TEST(IpmiThreads, EachThreadGetsTheRepliesToItsOwnRequests)
{
    RUN_IN_OWN_PROCESS();
    // Echoes the data behind a zero completion code, so each reply names its sender.
    addBmc().replacement = [](const Request& request) { return Reply{'\0' + request.data}; };

    inFourThreads([](unsigned char thread) {
        for (int i = 0; i < 500; ++i) {
            IPMI_CMD_REQUEST request{0x2E, 0x55, &thread, 1};
            IPMI_CMD_RESPONSE response;
            ASSERT_TRUE(hwxSendRequestIpmi(&request, &response));
            ASSERT_EQ(response.data[0], thread);
        }
    });
}

TEST(IpmiThreads, OnlyOneThreadBuildsTheSummary)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();

    inFourThreads([](unsigned char) {
        EXPECT_EQ(attributesOf(XmlObject(hwxGetIPMISummary()), "value"), (Texts{"CPU 1", "PS 1"}));
    });
    EXPECT_THAT(bmc.takeRequests(), testing::Contains("0601").Times(1));
}

} // namespace
} // namespace vex::test
