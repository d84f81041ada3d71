/*
 * Runs the client of a management processor against a scripted one and compares the exact sequence
 * of library calls. A packet opens a channel, is sent, waits for its reply and closes the channel
 * again, and the scripts make single steps of this path fail to show which are repeated and how
 * often. On top of that path the tests check the hardware and firmware versions, the network
 * loopback and the access to I/O bits. The expected calls hold the channel number after a # and
 * mark a failed call with an exclamation mark.
 */
#include "controllers/TroverInterface.h"
#include "controllers/MachineIdentity.h"
#include "tests/controllers/Fixtures.h"

using namespace testing;
using namespace vex::test;

namespace {

using Script = ManagementProcessor::Script;

// The calls with which an interface that has no channel yet opens one for its first packet.
const std::string kOpening = "init 1 create(10) 4 ";

// The service requests give their text twice: as the message, and translated as the detail.
std::string twice(const std::string& text)
{
    return text + ": " + text;
}

TEST(TroverInterface, FindsNothingWithoutTheLibrary)
{
    RUN_IN_OWN_PROCESS();
    TroverInterface interface;
    // Without the library each method fails in its own manner: with false, a status, an exception,
    // an empty text or zero.
    EXPECT_FALSE(interface.GetlhwAccess());
    EXPECT_EQ(interface.OpenChannel(), 1u);
    EXPECT_FALSE(interface.SetCLI_Configuration(1, 2, 3, 4));
    EXPECT_EQ(errorOf([&] { interface.ReadMEMIDByteAt(0); }), twice("SMIF Packet Send Failed Status"));
    EXPECT_EQ(TroverInterface::GetStatusMessage(VNTCI_SEND_QUEUE_FULL), "");
    EXPECT_EQ(hwxTroverHWVersion(), 0u);
    EXPECT_FALSE(isRmxDriverLoaded());

    // The library turns up while the process is running, and the same calls now succeed, so the
    // earlier miss is not remembered.
    const ManagementProcessor processor;
    EXPECT_TRUE(isRmxDriverLoaded());
    EXPECT_EQ(TroverInterface::GetStatusMessage(VNTCI_SEND_QUEUE_FULL), "Send queue full");
    // The stand-in lacks this entry point.
    TroverInterface::VntCiPrintBuffer(nullptr, 0);
}

TEST(TroverInterface, ProbesTheDriverAndReadsTheVersions)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    // Given a packet number, the constructor makes no library calls. The calls expected below all
    // come from the default constructor, which probes on channel 1 and asks for the versions on
    // channel 2.
    EXPECT_EQ(TroverInterface(0x1234).GetPacketNumber(), 0x1234);
    EXPECT_EQ(TroverInterface().Get_HW_Version(), 3u);
    EXPECT_EQ(processor.takeCalls(), "init 5 create(5000) 5 close#1 100 " + kOpening + "send#2 recv#2(1000) close#2 8");
    // One request serves for all versions. Its 16-bit fields are 8, 0, 2 and 0, lowest byte first,
    // and the 8 is the length of the packet.
    EXPECT_THAT(processor.requests, ElementsAre(bytesOf("0800 0000 0200 0000")));

    // Five failed attempts end the probe, and no status request follows.
    processor.creates = Script(5, 9);
    EXPECT_FALSE(TroverInterface().GetlhwAccess());
    EXPECT_EQ(processor.takeCalls(), "init 5" + repeated(" create(5000)! 100", 5));

    // Hardware 3 gives access even with firmware 0, and hardware 1 gives none. On hardware 2 both
    // firmware bytes count: 0x011D is one short of 0x011E, 0x001E has the right low byte under a
    // high byte of 0, and 0x0205 fails although it is the greater number.
    const std::tuple<std::uint16_t, std::uint32_t, bool> versions[] = {
        {0x011E, 2, true}, {0x011D, 2, false}, {0x0205, 2, false}, {0x001E, 2, false}, {0, 3, true}, {0x0228, 1, false},
    };
    for (const auto& [firmware, hardware, access] : versions) {
        processor.firmware = firmware;
        processor.hardware = hardware;
        EXPECT_EQ(TroverInterface().GetlhwAccess(), access) << firmware;
        EXPECT_EQ(hwxIsTroverXLController(), hardware > 1);
    }
    unsigned majorVersion = 0, minorVersion = 0;
    // The last row left firmware 0x0228 behind, which splits into 2 and 0x28 = 40.
    hwxGetTroverFWRevision(&majorVersion, &minorVersion);
    EXPECT_THAT(std::pair(majorVersion, minorVersion), Pair(2, 40));

    // Every byte that is not read differs from those of the hardware version, even beside it.
    processor.firmware = 0x0B2D;
    // Four different bytes, so a wrong byte order or a shifted read cannot give the same number.
    processor.hardware = 0x5E6F7A8B;
    processor.tamper = [](std::string& reply) {
        for (std::size_t at = 12; at < reply.size(); ++at) {
            if (at != 16 && at != 17 && (at < 30 || at > 33))
                reply[at] = static_cast<char>(at);
        }
    };
    EXPECT_EQ(hwxTroverHWVersion(), 0x5E6F7A8Bu);

    // The reply arrives complete, but a nonzero byte 8 makes it count as failed.
    processor.tamper = [](std::string& reply) { reply[8] = 1; };
    EXPECT_EQ(hwxTroverHWVersion(), 0u);

    // A client closes what its own object leaves open. The library does so for its own.
    processor.receives = {9, 9};
    EXPECT_EQ(hwxTroverHWVersion(), 0u);
    EXPECT_EQ(processor.openChannels(), 0u);
    // This takes the second scripted failure. After a failed receive the channel stays open until
    // the owner closes it.
    TroverInterface failed;
    EXPECT_EQ(processor.openChannels(), 1u);
    EXPECT_EQ(failed.CloseChannel(), 0u);
}

TEST(TroverInterface, RetriesAsOftenAsItsBudgetsAllow)
{
    RUN_IN_OWN_PROCESS();
    // Each script lists the statuses of the next calls of its kind, and calls beyond its end
    // succeed. Initializing and the first creation get six attempts. A send that fails with 9 gets
    // a new channel, while 20 ends the transfer at once. A first receive that fails with 9 ends it
    // too, but after a 21 the receive is repeated up to ten times, even on a 9. Creations share
    // one budget across reopenings: six failures before channel 2 and four after it make ten, and
    // the last status, 8, is returned.
    const struct {
        Script initializes, creates, sends, receives;
        unsigned status;
        std::string calls;
    } cases[] = {
        {Script(6, 9), {}, {}, {}, 9, "init! 1" + repeated(" init! 5", 5)},
        {{}, Script(6, 9), {}, {}, 9, "init 1 create(10)! 1" + repeated(" create(10)! 501", 5)},
        {{9}, {9}, {}, {}, 0, "init! 1 init 5 create(10)! 1 create(10) 4 send#1 recv#1(1000) close#1 8"},
        {{}, {}, {20}, {}, 20, kOpening + "send#1!"},
        {{},
         {0, 7},
         {9},
         {},
         0,
         kOpening + "send#1! close#1 100 create(1000)! 1 create(1000) 1 send#2 recv#2(1000) close#2 8"},
        {{},
         {0, 7, 7, 7, 7, 7, 7, 0, 7, 7, 7, 8},
         {9, 9},
         {},
         8,
         kOpening + "send#1! close#1 100 " + repeated("create(1000)! 1 ", 6) + "create(1000) 1 send#2! close#2 100" +
             repeated(" create(1000)! 1", 4)},
        {{}, {}, {}, {9}, 9, kOpening + "send#1 recv#1(1000)!"},
        // A transfer that reports nothing has failed.
        {{},
         {},
         {ChannelBackEnd::kNoStatus},
         {ChannelBackEnd::kNoStatus},
         1,
         kOpening + "send#1! close#1 100 create(1000) 1 send#2 recv#2(1000)!"},
        {{}, {}, {}, {21, 9}, 0, kOpening + "send#1 " + repeated("recv#1(1000)! 100 ", 2) + "recv#1(1000) close#1 8"},
        {{}, {}, {}, Script(11, 21), 21, kOpening + "send#1 recv#1(1000)!" + repeated(" 100 recv#1(1000)!", 10)},
    };
    for (const auto& scripted : cases) {
        // A new processor for each case starts the channel numbers and scripts afresh.
        ManagementProcessor processor;
        processor.initializes = scripted.initializes;
        processor.creates = scripted.creates;
        processor.sends = scripted.sends;
        processor.receives = scripted.receives;

        TroverInterface interface(0);
        GetStatus_CMD request{{8, 0, 2, 0}};
        GetStatus_R reply{};
        EXPECT_EQ(interface.SendSMIFPacket(reply, request), scripted.status);
        EXPECT_EQ(processor.takeCalls(), scripted.calls);
        // The handle is set exactly while a channel is open: a success has closed it, and a failed
        // send or receive leaves it to the caller.
        EXPECT_EQ(interface.GetHandle() ? 1u : 0u, processor.openChannels());
    }

    ManagementProcessor processor;
    // Each failed send costs a channel, up to the fifteenth. The channel opened after that one is
    // received from without another send, so the check fails.
    processor.sends = Script(16, 9);
    EXPECT_FALSE(TroverInterface(0).CheckLhwAccessFirmwareVersion());
    EXPECT_THAT(processor.takeCalls(), HasSubstr("send#15! close#15 100 create(1000) 1 recv#16(1000)!"));
}

TEST(TroverInterface, FanPacketsWaitOnlyForAQueue)
{
    RUN_IN_OWN_PROCESS();
    // Here a send that fails with 20 is repeated on the same channel and a receive that fails with
    // 21 is repeated too, each up to five attempts in all. Any other failure listed ends the
    // transaction, and no channel is replaced. A request of 4096 bytes is still sent, but one of
    // 4097 is refused with status 1 after the channel was opened.
    const struct {
        Script sends, receives;
        std::uint16_t length;
        unsigned status;
        std::string calls;
    } cases[] = {
        {{20}, {21}, 8, 0, "send#1! send#1 100 recv#1(2000)! 100 recv#1(2000) close#1 8"},
        {Script(6, 20), {}, 8, 20, "send#1!" + repeated(" send#1!", 4)},
        {{9}, {}, 8, 9, "send#1!"},
        {{}, Script(6, 21), 8, 21, "send#1" + repeated(" 100 recv#1(2000)!", 5)},
        {{}, {9}, 4096, 9, "send#1 100 recv#1(2000)!"},
        {{}, {}, 4097, 1, ""},
    };
    for (const auto& scripted : cases) {
        ManagementProcessor processor;
        processor.sends = scripted.sends;
        processor.receives = scripted.receives;
        // Replies of 5000 bytes are longer than the longest request allowed, and the transaction
        // still has to end with the expected status.
        processor.tamper = [](std::string& reply) { reply.resize(5000); };

        SMIFPACKET request{{scripted.length, 0, 0x99, 0}, {}}, reply{{0xFFFF, 0, 0, 0}, {}};
        EXPECT_EQ(TroverInterface(0).FanClubCiTransaction(&request, &reply), scripted.status);
        // The opening ends with a space and the recorded calls do not, so a space is added to make
        // both sides alike.
        EXPECT_EQ(processor.takeCalls() + ' ', kOpening + scripted.calls + (scripted.calls.empty() ? "" : " "));
    }
}

TEST(TroverInterface, ConfiguresTheCommandLine)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    processor.outcomes = {0, 5};
    EXPECT_TRUE(TroverInterface(0).SetCLI_Configuration(1, 2, 3, 4));
    // The length 0x14 = 20 covers the 8 bytes of the header, one byte for each of the four
    // arguments, and 8 bytes of padding.
    EXPECT_EQ(unnumbered(processor.requests.at(0)), padded(bytesOf("1400 0000 8400 0000 01020304"), 20));
    EXPECT_FALSE(TroverInterface(0).SetCLI_Configuration(1, 2, 3, 4));
}

TEST(TroverInterface, JudgesTheNetworkLoopback)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    const ScopedVariable guard("VEX_LOOPBACK_GUARD", "a1a2a3a4a5a6a700");
    // The words are running 1, sent 10, received 11, a zero and discarded 5. This passes, so
    // neither surplus nor discarded packets alone are an error.
    processor.loopbackCounts = bytesOf("01000000 0a000000 0b000000 00000000 05000000");
    const Network_Loopback_R reply = TroverInterface().TestNetworkLoopback(2, 10);
    EXPECT_EQ(processor.requests.back(), bytesOf("1800 0000 7700 0000 a1a2a3a4a5a6a700 02000000 0a000000"));
    EXPECT_EQ(std::vector({reply.running, reply.packetsSent, reply.packetsReceived, reply.discardedPackets}),
              std::vector({1u, 10u, 11u, 5u}));

    const auto test = [] { return errorOf([] { TroverInterface().TestNetworkLoopback(2, 10); }); };
    for (const char* counts : {"0a000000 09000000 00000000", "0a000000 0a000000 01000000"}) {
        // Replaces the second to fourth words. Receiving 9 of 10 packets fails, and so does a 1 in
        // the fourth word, but just on hardware 3, as hardware 2 lets both pass.
        processor.loopbackCounts.replace(4, 12, bytesOf(counts));
        processor.hardware = 3;
        EXPECT_EQ(test(), twice("Bad or discarded packets found"));
        processor.hardware = 2;
        EXPECT_EQ(test(), "nothing was thrown");
    }

    // The hardware is still 2 here, so a refused request is reported even where the counts are not
    // judged.
    processor.outcomes = {1, 0xFFFFFFFF, 3};
    EXPECT_EQ(test(), twice("RMX Bad magic in Loopback test request"));
    EXPECT_EQ(test(), twice("RMX Loopback test already running"));
    EXPECT_EQ(test(), twice("Unknown RMX error"));
}

TEST(TroverInterface, ReachesIoBitsThroughTheProcessorOrElseThePorts)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    processor.inputs[3] = 0x5A;
    processor.memoryIds[3] = 0x77;
    TroverInterface modern;
    modern.WriteGPOByteAt(0x13, 0xE800, 0xC3);
    // Index 0x13 reaches the processor as 3, and the port base 0xE800 is not sent. The length 0x1c
    // = 28 includes the value, which is the last byte. The word at offset 8 is 4 for this write
    // and 10 for the read below.
    EXPECT_EQ(processor.requests.back(), padded(bytesOf("1c00 0000 8800 0000 04000000 03000000"), 27) + '\xC3');
    EXPECT_EQ(modern.ReadGPOByteAt(0x13, 0xE800), 0xC3);
    EXPECT_EQ(processor.requests.back().at(8), 10);
    EXPECT_EQ(modern.ReadGPIByteAt(0x13, 0xE800), 0x5A);

    processor.outcomes = {3, 7};
    EXPECT_EQ(errorOf([&] { modern.ReadGPIByteAt(0, 0); }), twice("IO bits access : failed operation. Try again"));
    EXPECT_EQ(errorOf([&] { modern.WriteGPOByteAt(0, 0, 0); }), twice("IO bits access : unknown error"));

    // Hardware 1 still answers for the memory ids, but takes I/O bits through ports.
    processor.hardware = 1;
    TroverInterface old;
    EXPECT_EQ(old.ReadMEMIDByteAt(3), 0x77);
    // Memory ids do not fold an index as the I/O bits do: 0x13 is refused instead of being taken
    // as 3.
    EXPECT_EQ(errorOf([&] { old.ReadMEMIDByteAt(0x13); }), twice("IO bits access : bad index"));
    // The port is the base plus the full index, 0xE800 + 0x14 for the read. It gives 0xFF, and one
    // less is written to 0xE813.
    EXPECT_THAT(traceOf([&] { old.WriteGPOByteAt(0x13, 0xE800, old.ReadGPIByteAt(0x14, 0xE800) - 1); }),
                ElementsAre("in8 e814 ff", "out8 e813 fe"));
    EXPECT_THAT(traceOf([&] { old.ReadGPOByteAt(0x15, 0xE800); }), ElementsAre("in8 e815 ff"));
}

} // namespace
