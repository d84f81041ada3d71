#include "base/ByteView.h"
#include "ipmi/VmIpmiSensorInfo.h"
#include "tests/ipmi/IpmiTestBed.h"

#include <numeric>

namespace vex::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

constexpr unsigned kGetSdr = 0x0A23;

bool asksFor(const Request& request, std::uint16_t recordId, bool header)
{
    const ByteView data(request.data);
    return request.command == kGetSdr && data.word(2) == recordId && (data.byte(4) == 0) == header;
}

std::string countingBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    std::iota(bytes.begin(), bytes.end(), 1);
    return bytes;
}

template <typename Reader>
class SdrWalk : public Test {
protected:
    Texts namesFound() { return attributesOf(reader.GetSensorInfo(), "value"); }

    /// The whole buffer of the first record. Only the requests for its body stay noted.
    std::optional<std::string> firstBody(ScriptedBmc& bmc)
    {
        reader.GetInitialSDR();
        const std::unique_ptr<IPMI_GET_SDR_RESP> header(reader.GetNextSdrHeader());
        bmc.takeRequests();
        const std::unique_ptr<unsigned char[]> body(reader.GetSDRRecord(header.get()));
        if (!body)
            return std::nullopt;
        return std::string(&body[0], &body[std::max(header->recordLength + 1, 64)]);
    }

    Reader reader;
};
using Readers = Types<IpmiSensorInfo, VmIpmiSensorInfo>;
TYPED_TEST_SUITE(SdrWalk, Readers, );

TYPED_TEST(SdrWalk, UsesDeviceSdrsOnlyForASensorDeviceWithoutARepository)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    const struct {
        const char* deviceId;
        bool deviceSdrs;
    } inOrder[] = {
        {"00 20 81 0000 02 03", false}, {"00 20 01 0000 02 01", false},
        {"00 20 81 0000 02 01", true},  {"00 20 01 0000 02 02", true}, // No reason to decide anew.
        {"00 20 81 0000 02 00", false},
    };
    for (const auto& c : inOrder) {
        bmc.script = answering(0x0601, c.deviceId);
        EXPECT_THAT(this->namesFound(), ElementsAre("CPU 1", "PS 1"));
        Texts requests = bmc.takeRequests();
        requests.resize(4);
        requests.back().resize(4);
        EXPECT_EQ(requests,
                  (c.deviceSdrs ? Texts{"0601", "0420", "0422", "0421"} : Texts{"0601", "0a20", "0a22", "0a23"}))
            << c.deviceId;
    }
}

TYPED_TEST(SdrWalk, ShrinksItsPiecesUntilTheControllerAcceptsThem)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmc();
    bmc.records = {{0x0207, 0xC0, countingBytes(200)}};
    bmc.largestPiece = 126;
    EXPECT_EQ(this->firstBody(bmc), countingBytes(200) + '\0');
    EXPECT_THAT(bmc.takeRequests(), ElementsAre("0a23 0101070205c8", "0a23 01010702057e", "0a23 01010702834a"));

    bmc.script = [](const Request& request, Reply& reply) {
        if (asksFor(request, 0x0207, false))
            reply.bytes = "\xCA";
    };
    EXPECT_EQ(this->firstBody(bmc), std::nullopt);
    EXPECT_THAT(bmc.takeRequests(), ElementsAre(EndsWith("c8"), EndsWith("7e"), EndsWith("3e"), EndsWith("1e"),
                                                EndsWith("0e"), EndsWith("06"), EndsWith("02")));
}

TYPED_TEST(SdrWalk, KeepsExactlyTheRecordBytesThatArrive)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmc();
    const struct {
        std::size_t recordLength;
        std::size_t bytesInEachReply;
        bool readable;
    } cases[] = {
        {0, 0, true},   {10, 3, true},    {70, 300, true},
        {10, 0, false}, {255, 250, true}, {255, 251, false}, // The rest would lie at offset 256.
    };
    for (const auto& c : cases) {
        std::string expected = countingBytes(c.recordLength);
        bmc.records = {{1, 0xC0, expected}};
        bmc.script = [&](const Request& request, Reply& reply) {
            if (asksFor(request, 1, false))
                reply.bytes->resize(3 + c.bytesInEachReply, '\xEE');
        };
        expected.resize(std::max<std::size_t>(c.recordLength + 1, 64));
        EXPECT_EQ(this->firstBody(bmc), c.readable ? std::optional(expected) : std::nullopt) << c.bytesInEachReply;
    }
}

TYPED_TEST(SdrWalk, RenewsALostReservationButNotForEver)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    const struct {
        std::uint16_t recordId;
        bool inHeader;
        int losses;
        Texts names;
        std::chrono::milliseconds paused;
    } cases[] = {
        {0x0003, false, 1, {"CPU 1", "PS 1"}, 200ms}, {0x0003, false, 9, {"CPU 1", "PS 1"}, 1800ms},
        {0x0100, false, 10, {"CPU 1"}, 1800ms},       {0x0003, false, 10, {"PS 1"}, 2000ms},
        {0x00FF, true, 9, {"CPU 1", "PS 1"}, 1800ms}, {0x00FF, true, 10, {"CPU 1"}, 1800ms},
    };
    for (const auto& c : cases) {
        bmc.script = [&, left = c.losses](const Request& request, Reply& reply) mutable {
            if (asksFor(request, c.recordId, c.inHeader) && left-- > 0) {
                bmc.cancelReservation();
                reply.bytes = "\xC5";
            }
        };
        EXPECT_EQ(timeOf([&] { EXPECT_EQ(this->namesFound(), c.names); }), c.paused);
    }
}

TYPED_TEST(SdrWalk, SkipsABadBodyAndEndsAtABadHeader)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    const struct {
        std::uint16_t recordId;
        bool inHeader;
        std::optional<std::string> reply;
        const char* onlyName;
    } cases[] = {
        {0x0003, false, std::nullopt, "PS 1"},
        {0x0003, false, bytesOf("cb ff00 2000"), "PS 1"},
        {0x00FF, true, std::nullopt, "CPU 1"},
        {0x00FF, true, bytesOf("ff 0001 ff00 51 12 07"), "CPU 1"},
        {0x00FF, true, bytesOf("00 0001 ff00 51 12"), "CPU 1"},
        // The chain leads back to this record, to the first one, and to the first one's own id.
        {0x00FF, true, bytesOf("00 ff00 ff00 51 12 07"), "CPU 1"},
        {0x00FF, true, bytesOf("00 0000 ff00 51 12 07"), "CPU 1"},
        {0x00FF, true, bytesOf("00 0300 ff00 51 12 07"), "CPU 1"},
    };
    for (const auto& c : cases) {
        bmc.script = [&](const Request& request, Reply& reply) {
            if (asksFor(request, c.recordId, c.inHeader))
                reply.bytes = c.reply;
        };
        const XmlObject summary = this->reader.GetSensorInfo();
        EXPECT_THAT(attributesOf(summary, "value"), ElementsAre(c.onlyName));
        EXPECT_THAT(attributesOf(summary, "name"), ElementsAre("IpmiSensor1"));
        EXPECT_EQ(this->reader.walkState, nullptr);
    }
}

TYPED_TEST(SdrWalk, HasNoWalkAfterAStartThatFailed)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    for (const unsigned unanswered : {0x0601, 0x0A20}) {
        bmc.script = nullptr;
        this->reader.GetInitialSDR();
        ASSERT_NE(this->reader.walkState, nullptr);
        EXPECT_EQ(this->reader.walkState->recordCount, 3);

        bmc.script = answering(unanswered, std::nullopt);
        EXPECT_TRUE(this->reader.GetSensorInfo().IsEmpty());
    }

    bmc.takeRequests();
    IPMI_GET_SDR_RESP header{0xFFFF, 3, 0x51, 1, 48};
    EXPECT_FALSE(this->reader.GetSDRHeader(&header));
    EXPECT_EQ(this->reader.GetNextSdrHeader(), nullptr);
    const std::unique_ptr<unsigned char[]> body(this->reader.GetSDRRecord(&header));
    EXPECT_THAT(std::vector(&body[0], &body[64]), Each(0));
    EXPECT_THAT(bmc.takeRequests(), IsEmpty());
}

TYPED_TEST(SdrWalk, TakesNoErrorCodeForAReservation)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmc();
    bmc.script = answering(0x0A22, "00 3412");
    EXPECT_EQ(this->reader.GetSdrReservationID(), 0x1234);
    bmc.script = answering(0x0A22, "c1 3412");
    EXPECT_EQ(this->reader.GetSdrReservationID(), 0);
}

TEST(SensorList, NamesTheSensorsWithoutReadingThemOrTrustingTheCount)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    bmc.script = answering(0x0A20, "00 51 0000");

    XmlObject list;
    EXPECT_EQ(debugOutputOf([&] { list = VmIpmiSensorInfo().GetSensorInfo(); }), "");
    EXPECT_EQ(list.GetXmlString(), XmlObject(R"(<structure name="IpmiSensorSummary">
        <property name="IpmiSensor1" analogsensor="yes" recordId="3" value="CPU 1"/>
        <property name="IpmiSensor2" analogsensor="no" recordId="256" value="PS 1"/>
        </structure>)")
                                       .GetXmlString());
    EXPECT_THAT(bmc.takeRequests(),
                ElementsAre("0601", "0a20", "0a22", "0a23 010100000005", "0a23 010103000530", "0a23 0101ff000005",
                            "0a23 0101ff000507", "0a23 010100010005", "0a23 01010001051f"));
    EXPECT_FALSE(theMachine().hasFile("ipmisensordump.xml"));
}

} // namespace
} // namespace vex::test
