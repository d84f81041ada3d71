#include "vm/osi/SerialProtocols.h"
#include "tests/machine/TestBed.h"
#include "tests/vm/osi/ScriptedDevice.h"

using namespace std::literals;

namespace vex::test {
namespace {

TEST(SerialProtocols, DialogueReadsUpToAZeroAHighByteOrSilence)
{
    ScriptedDevice device("ok\0go\x80on"s);
    AutoInteractiveInterface dialogue(&device);
    EXPECT_EQ(dialogue.ReadString(), "ok");
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(dialogue.ReadString(), "go"); }), "ReadString...gook\n");
    EXPECT_EQ(dialogue.ReadString(), "on");
    EXPECT_TRUE(device.open);
    EXPECT_EQ(theMachine().now(), 6ms);
}

template <typename Protocol>
void expectTextIsSentUntilFailure(const std::string& debugPrefix)
{
    ScriptedDevice device;
    device.capacity = 3;
    Protocol protocol(&device);
    EXPECT_TRUE(protocol.SendString(""));
    EXPECT_FALSE(device.open);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(protocol.SendString("AT")); }), debugPrefix + "SendString...ATok\n");
    EXPECT_THAT(traceOf([&] { EXPECT_FALSE(protocol.SendString("xyz")); }),
                testing::ElementsAre("sleep 1ms", "sleep 1ms"));
    EXPECT_FALSE(protocol.SendChar('!'));
    EXPECT_EQ(device.written, "ATx");
    EXPECT_TRUE(device.open);
}

TEST(SerialProtocols, SendingStopsAtTheFirstFailure)
{
    expectTextIsSentUntilFailure<AutoInteractiveInterface>("");
    expectTextIsSentUntilFailure<SerialStringToPacket>("SerialStringToPacket::");

    ScriptedDevice device;
    device.capacity = 2;
    SerialPacket packets(&device);
    char bytes[] = "\x02\xF0\x03\x04";
    EXPECT_TRUE(packets.SendPacket(nullptr, 0));
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(packets.SendPacket(bytes, 4)); }),
              "SerialPacket::SendPacket 02 f0 \nSerialPacket::SendChar error Full\n ok\n");
    EXPECT_EQ(device.written, "\x02\xF0");
    EXPECT_FALSE(device.open);
}

TEST(SerialProtocols, PacketRunsFromItsStartByteAndTheRestIsDrained)
{
    const struct {
        const char* stream;
        int expected;
        const char* packet;
        bool whole;
    } cases[] = {
        {"55 82 10 82 30 40 50", 4, "82 10 82 30", true},
        {"82 0d 0a", 3, "82 0d 0a", true},
        {"55 82 10", 4, "82 10", false},
        {"55 10", 1, "", false},
        {"82 10", -1, "", false},
    };
    for (const auto& [stream, expected, packet, whole] : cases) {
        ScriptedDevice device(bytesOf(stream));
        std::vector<char> buffer(std::max(expected, 0));
        int count = expected;
        EXPECT_EQ(SerialPacket(&device).ReadPacket(buffer.data(), '\x82', count), whole) << stream;
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + count), bytesOf(packet));
        EXPECT_EQ(device.delivered, device.incoming.size());
    }

    ScriptedDevice device("\x82\x01\x02");
    char buffer[2];
    int count = 2;
    const auto start = theMachine().now();
    EXPECT_EQ(debugOutputOf([&] { SerialPacket(&device).ReadPacket(buffer, '\x82', count); }),
              " ReadPacket...82  \nSTART BYTE FOUND: 82 \n01  \nEXTRA BYTES: \n02  Expected 2 bytes, got 2 bytes \n");
    EXPECT_EQ(theMachine().now() - start, 3ms);
}

TEST(SerialProtocols, PacketInATextLosesTheCarriageReturnsOfLineEnds)
{
    ScriptedDevice device("> :a\r\n\r\r\n\nb\r");
    SerialStringToPacket protocol(&device);
    std::string packet(8, '\0');
    EXPECT_TRUE(protocol.ReadPacket(packet.data(), ':', 8));
    EXPECT_EQ(packet, ":a\n\r\n\nb\r");

    device = ScriptedDevice(":\r\n");
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(protocol.ReadPacket(packet.data(), ':', 3)); }),
              "SerialStringToPacket::ReadPacket...\nRAW DATA: 3a 0d 0a \nPACKET DATA: 3a 3a 0a "
              " \nExpected 3 bytes, got at least 2 bytes \n");

    char c = 'x';
    EXPECT_FALSE(SerialPacket(&device).ReadChar(c));
    EXPECT_EQ(c, 'x');
    EXPECT_FALSE(protocol.ReadChar(c));
    EXPECT_EQ(c, '\0');
}

TEST(SerialProtocols, OtherFailuresOfThePortPassThrough)
{
    SerialPortLinux missing(7);
    char c = 0;
    EXPECT_THROW(AutoInteractiveInterface(&missing).ReadChar(), VexError);
    EXPECT_THROW(AutoInteractiveInterface(&missing).SendChar(c), VexError);
    EXPECT_THROW(SerialStringToPacket(&missing).ReadChar(c), VexError);
    EXPECT_THROW(SerialPacket(&missing).SendChar(c), int);
}

} // namespace
} // namespace vex::test
