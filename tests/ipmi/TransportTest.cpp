/*
 * Checks how a request travels through the driver's device node and how the reply is laid out for
 * the client. The tests call send, which leaves the outcome in the shared response, and compare it
 * byte by byte or look at the calls, the requests and the time on the machine's clock.
 */
#include "core/ObjectStreams.h"
#include "ipmi/IpmiController.h"
#include "ipmi/IpmiTransport.h"
#include "tests/ipmi/IpmiTestBed.h"

#include <cstring>

namespace vex::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

IPMI_CMD_RESPONSE response;

bool send(std::string data = {})
{
    // Filler that differs from zero shows whether the call sets the whole response, on failure
    // too.
    std::memset(&response, 0xEE, sizeof response);
    IPMI_CMD_REQUEST request{0x2E, 0x55, reinterpret_cast<unsigned char*>(data.data()),
                             static_cast<unsigned char>(data.size())};
    return hwxSendRequestIpmi(&request, &response);
}

/// The whole response as a client's compiler lays it out.
std::string responseBytes()
{
    return {reinterpret_cast<const char*>(&response), sizeof response};
}

std::string laidOut(std::string codeAndData, std::string_view lengthDigits)
{
    // One byte of completion code and 1024 of data, padded with zeros, are followed directly by
    // the four-byte length, low byte first.
    codeAndData.resize(1025);
    return codeAndData + bytesOf(lengthDigits);
}

TEST(IpmiTransport, OpensEitherNodeOnceItExistsAndKeepsItOpen)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_FALSE(send());

    auto& bmc = theMachine().addDevice<ScriptedBmc>("/dev/ipmi/0");
    EXPECT_THAT(theMachine().traceOf([] { EXPECT_TRUE(send("\x01\xFE")); }),
                ElementsAre("open /dev/ipmi0 rw", "open /dev/ipmi/0 rw", "ioctl /dev/ipmi/0 8028690d",
                            StartsWith("wait /dev/ipmi/0"), "ioctl /dev/ipmi/0 c030690b"));
    EXPECT_THAT(theMachine().traceOf([] { EXPECT_TRUE(send()); }), Not(Contains(StartsWith("open"))));
    EXPECT_THAT(bmc.takeRequests(), ElementsAre("2e55 01fe", "2e55"));
}

TEST(IpmiTransport, SplitsOffOnlyTheCompletionCodeOfASuccess)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmc();
    const std::string longest = '\0' + std::string(1023, 'x');
    // A success code is split off the data, but a failure code stays there as well: c5 11 22 gives
    // the data c5 11 22, with a length of 2 that leaves the code out. The longest message has 1024
    // bytes, hence length 0x03ff; one byte more or an empty message counts as no answer.
    const struct {
        std::string message;
        bool answered;
        std::string response;
    } cases[] = {
        {bytesOf("00 11 22"), true, laidOut(bytesOf("00 11 22"), "02000000")},
        {bytesOf("00"), true, laidOut("", "00000000")},
        {bytesOf("c5 11 22"), true, laidOut(bytesOf("c5 c5 11 22"), "02000000")},
        {longest, true, laidOut(longest, "ff030000")},
        {longest + 'x', false, laidOut("", "00000000")},
        {"", false, laidOut("", "00000000")},
    };
    for (const auto& c : cases) {
        bmc.replacement = [&](const Request&) { return Reply{c.message}; };
        EXPECT_EQ(send(), c.answered) << c.message.size();
        EXPECT_EQ(responseBytes(), c.response);
    }
}

TEST(IpmiTransport, TakesNoOtherMessageForTheReplyAndWaitsOneSecondInAll)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmc();
    const auto expectExchange = [&](const Reply& reply, bool answered, std::chrono::milliseconds duration) {
        bmc.replacement = [&](const Request&) { return reply; };
        EXPECT_EQ(timeOf([&] { EXPECT_EQ(send(), answered); }), duration);
    };

    // This reply arrives 200ms into the next exchange, which must skip it and still accept its own
    // at 900ms. Likewise the "cc" reply turns up 600ms into the silent exchange and must not
    // restart the one-second wait.
    expectExchange({bytesOf("00 aa aa aa"), 1200ms}, false, 1s);
    expectExchange({bytesOf("00 bb"), 900ms}, true, 900ms);
    EXPECT_EQ(responseBytes(), laidOut(bytesOf("00 bb"), "01000000"));

    expectExchange({bytesOf("00 cc"), 1600ms}, false, 1s);
    expectExchange({std::nullopt}, false, 1s);
    expectExchange({.bytes = bytesOf("00 dd"), .receiveType = 2}, false, 1s);
    EXPECT_EQ(responseBytes(), laidOut("", "00000000"));
}

TEST(IpmiTransport, ARefusedSendFailsWithoutWaiting)
{
    RUN_IN_OWN_PROCESS();
    theMachine().addDevice<IoctlDevice>("/dev/ipmi0", [](unsigned long, void*) { return -EBUSY; });
    EXPECT_EQ(timeOf([] { EXPECT_FALSE(send()); }), 0s);
}

TEST(IpmiTransport, IsAvailableWhenTheDriverIsBehindANodeThatOpens)
{
    const std::size_t descriptors = openDescriptorCount();
    EXPECT_FALSE(hwxIsIpmiAvailable());
    theMachine().writeFile("/dev/ipmi0", "");
    EXPECT_FALSE(hwxIsIpmiAvailable());
    ScriptedBmc& bmc = addBmc();
    EXPECT_TRUE(hwxIsIpmiAvailable());
    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    EXPECT_FALSE(hwxIsIpmiAvailable());

    // The check for availability neither sends the controller a request nor leaves a descriptor
    // open.
    EXPECT_THAT(bmc.takeRequests(), IsEmpty());
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_FALSE(IsTarnIPMI());
}

TEST(IpmiController, IsStreamedByItsNameAlone)
{
    XmlObject description("<APPARATUS type='Ipmi'/>");
    const std::unique_ptr<Persistent> written(IpmiController(description).CreateCopy());
    optstream("controller") << written.get();
    EXPECT_THAT(theMachine().readFile("controller"), EndsWith("IpmiController" + bytesOf("00000000")));

    Persistent* read = nullptr;
    iptstream("controller") >> read;
    const std::unique_ptr<Persistent> owner(read);
    EXPECT_NE(dynamic_cast<IpmiController*>(read), nullptr);
}

} // namespace
} // namespace vex::test
