#include "controllers/MachineIdentity.h"
#include "controllers/TroverController.h"
#include "core/Translation.h"
#include "tests/controllers/PortModels.h"

using namespace testing;
using namespace vex::test;

namespace {

using Script = ManagementProcessor::Script;

const std::string kOpening = "init 5 create(5) 4 ";

const auto kThrowsDriverFailure = ThrowsMessage<std::domain_error>(StrEq("PCI config space access via driver failed"));

struct Trover {
    Trover() { processor.devices[{1, 0xA0}] = countingRegisters(); }

    std::string readByte()
    {
        return errorOf([&] { EXPECT_EQ(controller.ReadByte(1, 0xA0, 5), 5); });
    }

    /// The counts and data of each I2C request so far, without the zeros behind the first two bytes.
    std::vector<std::string> takeTransactions()
    {
        std::vector<std::string> transactions;
        for (const std::string& request : std::exchange(processor.requests, {}))
            transactions.push_back(request.substr(23, 4));
        return transactions;
    }

    ManagementProcessor processor;
    TroverController controller;
};

TEST(ChannelLibrary, IsLoadedByTheFirstCallThatFindsIt)
{
    RUN_IN_OWN_PROCESS();
    void* channel = nullptr;
    _VNTCISTATUS status = VNTCI_SEND_QUEUE_FULL;
    SMIFHDR packet{12, 7, 0x99, 0, 0};
    unsigned long wait = 8;
    EXPECT_EQ(VntCiOpen(nullptr, &channel), 1u);
    EXPECT_EQ(VntCiSend(channel, &packet, 12, &status, nullptr), 0u);
    EXPECT_EQ(VntCiRecv(channel, &packet, 12, &status, &wait), 0u);
    EXPECT_EQ(status, 20u);
    EXPECT_EQ(VntCiClose(channel), 1u);

    TroverController controller;
    EXPECT_THAT(traceOf([&] { EXPECT_EQ(errorOf([&] { controller.ReadByte(0, 0xA0, 0); }), "SMIF Command Failed: "); }),
                ElementsAreArray(std::vector<std::string>(7, "sleep 5ms")));
    EXPECT_EQ(errorOf([&] { controller.PowerSupplyDiagnosisSendOnly(&packet); }),
              "VNTCISEND function status returned an error: send status: 0x01");

    ManagementProcessor processor;
    EXPECT_EQ(VntCiInitialize(nullptr), 0u);
    EXPECT_EQ(VntCiCreate(nullptr, &channel, 3, 4096, 3, 4096, VNTCI_NORMAL_PRIORITY, &wait), 0u);
    EXPECT_EQ(VntCiSend(channel, &packet, 8, &status, nullptr), 8u);
    EXPECT_EQ(VntCiRecv(channel, &packet, 12, &status, &wait), 12u);
    EXPECT_EQ(+packet.command, 0x8099);
    EXPECT_EQ(VntCiClose(channel), 0u);
    EXPECT_EQ(processor.takeCalls(), "init create(8) send#1 recv#1(8) close#1");
}

TEST(MainChannel, RetriesAsOftenAsItsBudgetsAllow)
{
    RUN_IN_OWN_PROCESS();
    const std::string noChannel = "SMIF Driver failed to create channel: ";
    const struct {
        Script initializes, creates, sends, receives;
        std::string calls;
        std::string error = "nothing was thrown";
    } cases[] = {
        {{}, {}, {}, {}, kOpening + "send#1 1 recv#1(5000) 1 close#1 1"},
        {{9}, {9}, {}, {}, "init! 5 init 5 create(5)! 101 create(5) 4 send#1 1 recv#1(5000) 1 close#1 1"},
        {{},
         Script(7, 9),
         {},
         {},
         "init 5" + repeated(" create(5)! 101", 7),
         noChannel + "In TroverController::RmxInitialize"},
        {{}, {}, {20, 9}, {21}, kOpening + "send#1! 101 send#1! 100 send#1 recv#1(5000)! 101 recv#1(5000) close#1 1"},
        {{},
         {},
         Script(6, 20),
         {},
         kOpening + "send#1! 101 send#1!" + repeated(" 100 send#1!", 4),
         "SMIF Packet Send Failed Status: In send retries"},
        {{},
         {},
         {},
         {21, 21},
         kOpening + "send#1 1 recv#1(5000)! 101 recv#1(5000)!",
         "SMIF Packet Receive Failed Status: In recv retries"},
        {{}, {}, {9}, {}, kOpening + "send#1! 1 close#1 100 create(5000) send#2 1 recv#2(5000) 1 close#2 1"},
        {{},
         {},
         {},
         {9, 9},
         kOpening +
             "send#1 1 recv#1(5000)! 1 close#1 100 create(5000) send#2 1 recv#2(5000)! 1 close#2 100 create(5000)",
         noChannel + "In recv create retries"},
        // The second pass has no channel to send on or to close.
        {{},
         {0, 9, 9, 9, 9, 9},
         {9},
         {},
         kOpening + "send#1! 1 close#1" + repeated(" 100 create(5000)!", 5) + " 101 create(5000)",
         noChannel + "In send create retries"},
    };
    for (const auto& scripted : cases) {
        Trover trover;
        trover.processor.initializes = scripted.initializes;
        trover.processor.creates = scripted.creates;
        trover.processor.sends = scripted.sends;
        trover.processor.receives = scripted.receives;
        EXPECT_EQ(trover.readByte(), scripted.error);
        EXPECT_EQ(trover.processor.takeCalls(), scripted.calls);

        trover.controller.Close();
        EXPECT_EQ(trover.processor.openChannels(), 0u);
    }
}

TEST(MainChannel, SendsTheSamePacketAgainAfterAStrayReply)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    ManagementProcessor& processor = trover.processor;

    processor.tamper = [](std::string& reply) { ++reply[2]; };
    EXPECT_EQ(trover.readByte(), "SMIF Command Failed: Sequence Mismatch");
    EXPECT_EQ(processor.takeCalls(), kOpening + "send#1 1 recv#1(5000) 2 send#1 1 recv#1(5000) 2");
    EXPECT_EQ(processor.requests.at(0), processor.requests.at(1));

    processor.tamper = [](std::string& reply) { ++reply[4]; };
    EXPECT_EQ(trover.readByte(), "SMIF Command Failed: Command Mismatch");

    processor.tamper = [](std::string& reply) { reply[5] = 0; };
    EXPECT_EQ(trover.readByte(), "nothing was thrown");

    // The stray reply's data do not show through behind a reply that has none.
    processor.tamper = [isStray = true](std::string& reply) mutable {
        if (std::exchange(isStray, false))
            ++reply[2];
        else
            reply.resize(25);
    };
    EXPECT_EQ(trover.controller.ReadByte(1, 0xA0, 5), 0);
}

TEST(MainChannel, WaitsForARestartingProcessor)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    trover.processor.initializes = {9};
    trover.processor.creates = {9, 9};
    EXPECT_EQ(errorOf([&] { trover.controller.RmxOpen(); }),
              "RMX Restart Timeout reached: In TroverController::RmxOpen");
    EXPECT_EQ(trover.processor.takeCalls(), "40000 init! 40000 init create(5)! 40000 create(5)!");

    trover.controller.RmxOpen();
    TroverController(trover.controller).Close();
    EXPECT_EQ(trover.processor.takeCalls(), "40000 init create(5) close#1 1");
}

TEST(MainChannel, CarriesACallersPacketsAndStaysInsideThem)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    const auto request = std::make_unique<SMIFHDR>(SMIFHDR{12, 0, 0x99, 0xFFFF, 0x11223344});
    const auto reply = std::make_unique<SMIFHDR>();
    const auto exchange = [&] { trover.controller.SendSMIFCommand(request.get(), reply.get()); };

    trover.processor.outcomes = {7};
    exchange();
    EXPECT_EQ(unnumbered(trover.processor.requests.at(0)), bytesOf("0c00 0000 9900 0000 44332211"));
    EXPECT_EQ(+reply->status, 7u);
    EXPECT_EQ(+reply->sequence, +request->sequence);
    EXPECT_EQ(trover.processor.openChannels(), 0u);

    // A library that claims more than it had room for is not believed.
    SMIFPACKET largest{};
    trover.processor.claimedLength = 5000;
    trover.controller.SendSMIFCommand(request.get(), reinterpret_cast<SMIFHDR*>(&largest));
    EXPECT_EQ(+largest.header.command, 0x8099);

    // The controller keeps no hold on the packets of an exchange that failed.
    trover.processor.receives = {21, 21};
    EXPECT_THAT(errorOf(exchange), StartsWith("SMIF Packet Receive Failed Status"));
    trover.controller.ClearPut();
    EXPECT_EQ(+request->status, 0x11223344u);

    trover.processor.takeCalls();
    request->length = 4097;
    EXPECT_THAT(errorOf(exchange), StartsWith("SMIF Command Failed"));
    EXPECT_EQ(trover.processor.takeCalls(), "");
}

TEST(MainChannel, ClearsItsOwnRequestBehindTheCommand)
{
    struct : TroverController {
        char* request() { return reinterpret_cast<char*>(sendPacket()); }
        char* reply() { return reinterpret_cast<char*>(replyPacket()); }
    } controller;
    std::fill_n(controller.request(), 6144, '\xFF');
    *controller.reply() = 'r';
    bytesOf("0800").copy(controller.request(), 2);
    controller.ClearPut();
    EXPECT_EQ(std::string(controller.request(), 31), padded(bytesOf("0800 ffff ffff"), 30) + '\xFF');

    bytesOf("ffff").copy(controller.request(), 2);
    EXPECT_THAT(errorOf([&] { controller.SendCommand(); }), StartsWith("SMIF Command Failed"));
    controller.ClearPut();
    EXPECT_EQ(controller.request()[6143], 0);
    EXPECT_EQ(*controller.reply(), 'r');
}

TEST(MainChannel, ErrorsAreWordedByTheCatalogs)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("app.err.xml", R"(<errors><message name="M">SMIF Command Failed</message>
        <device class="ENUMERATE"><test name="DummyTest"><error message="M" code="012345"/></test></device></errors>)");
    TranslatorInitialize("en", false);
    TranslatorAddCatalog("app");
    EXPECT_THAT([] { TroverController().RmxInitialize(); },
                Throws<VexError>(Property(&VexError::GetXml, HasSubstr("errorCode=\"012345\""))));
}

TEST(TroverI2c, SendsTheSignatureFromItsSetting)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    trover.processor.signature = bytesOf("0102030405060708");
    std::string image = countingRegisters().substr(0, 128);
    const auto writeImage = [&] { trover.controller.WriteEprom(reinterpret_cast<unsigned char*>(image.data())); };
    EXPECT_EQ(errorOf(writeImage), "Bad Magic Signature in I2C SMIF Transaction: ");

    const ScopedVariable signature("VEX_I2C_SIGNATURE", "0102030405060708");
    writeImage();
    EXPECT_EQ(unnumbered(trover.processor.requests.back()), bytesOf("9000 0000 7000 0000 0102030405060708") + image);
    EXPECT_EQ(trover.controller.ReadByte(3, 1, 0xA0, 5, -1, -1, -1), 5);
    EXPECT_EQ(unnumbered(trover.processor.requests.back()),
              padded(bytesOf("3900 0000 7200 0000 00000000 0102030405060708 a000 01 01 01 05"), 57));
    EXPECT_EQ(trover.processor.openChannels(), 0u);
}

TEST(TroverI2c, SelectsOnlyAScanChainBusAndSendsThreeBusesAsTheFirstEngine)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    auto& asic = theMachine().addPorts<AsicPorts>(kAsicBase, 0x100);
    const auto describe = [](const std::string& method) {
        XmlObject description("<APPARATUS method='" + method + "' register='5C' bus4='04' bus5='08'/>");
        return TroverController(description);
    };

    storePciSummary();
    const int selected[] = {0xF3, 0xF7, 0xFB, 0xF3, 0xF3, 0xF3}, engines[] = {3, 0, 0, 0, 7, 8};
    for (int bus = 3; bus <= 8; ++bus) {
        asic.latches[0x5C] = 0xFF;
        EXPECT_FALSE(describe("scan chain").isEepromInstall(bus, 0xA1));
        EXPECT_EQ(asic.latches[0x5C], selected[bus - 3]);
        EXPECT_EQ(processor.requests.back().substr(20, 6),
                  bytesOf("a100") + static_cast<char>(engines[bus - 3]) + bytesOf("01 01 00"));
    }
    EXPECT_EQ(processor.openChannels(), 0u);

    storePciSummary("");
    EXPECT_THAT(traceOf([&] {
                    describe("GPIO").SetI2CBus(4);
                    EXPECT_EQ(errorOf([&] { describe("SCAN CHAIN").ReadByte(4, 0xA0, 0); }),
                              "Trover controller not found: ");
                }),
                IsEmpty());
}

TEST(TroverI2c, FindsTheIoBaseOfEitherGeneration)
{
    const std::pair<std::string, unsigned short> cases[] = {
        {listedFunction("1D6E", "5A01", 1, "00001001") + listedFunction("1D6E", "5A01", 0, "0000E803"), 0xE800},
        {listedFunction("1D6F", "5B03", 0, "00003001") + listedFunction("1D6E", "5A01", 0, "0000E801"), 0x3000},
        {listedFunction("1D6E", "5A01", 0, "2803", "ioPortBaseAddress0"), 0x2802},
        {listedFunction("1D6E", "5A02", 0, "0000E801"), 0},
    };
    for (const auto& [functions, expected] : cases) {
        storePciSummary(functions);
        unsigned short base = 1;
        EXPECT_EQ(hwxGetTroverIoBaseAddress(&base), expected != 0);
        EXPECT_EQ(base, expected);
    }
}

TEST(TroverI2c, AWrittenByteIsAwaitedAndReadBack)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    const auto write = [&] { trover.controller.WriteByte(1, 0xA0, 7, 0x99); };
    const std::string written = bytesOf("02 00 0799"), poll = bytesOf("00 00 0000"), readBack = bytesOf("01 01 0700");

    trover.processor.outcomes = {0, 1, 1};
    write();
    EXPECT_THAT(trover.takeTransactions(), ElementsAre(written, poll, poll, poll, readBack));

    Script neverReady(1001, 1);
    neverReady.front() = 0;
    const std::pair<Script, std::size_t> failures[] = {{{3}, 1}, {neverReady, 1001}, {{0, 0, 1}, 3}};
    for (const auto& [outcomes, count] : failures) {
        trover.processor.outcomes = outcomes;
        EXPECT_THAT(write, kThrowsDriverFailure);
        EXPECT_THAT(trover.takeTransactions(), SizeIs(count));
    }

    trover.processor.tamper = [](std::string& reply) { reply[25] = 0x11; };
    EXPECT_THAT(write, kThrowsDriverFailure);
    EXPECT_THAT([&] { trover.controller.ReadByte(1, 0xA2, 0); }, kThrowsDriverFailure);
    EXPECT_EQ(trover.processor.openChannels(), 0u);
}

TEST(TroverI2c, MovesBlocks)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    TroverController& controller = trover.controller;
    std::vector<unsigned char> half(128);

    controller.Read128(1, 0xA0, 2, half.data());
    EXPECT_EQ(std::string(half.begin(), half.end()), countingRegisters().substr(128));
    EXPECT_THAT(trover.takeTransactions(), AllOf(SizeIs(8), Contains(bytesOf("01 10 f000"))));

    // A refusal ends it, but only after the output has its bytes.
    trover.processor.outcomes = {0, 1};
    EXPECT_EQ(errorOf([&] { controller.Read128(1, 0xA0, 0, half.data()); }), "I2C SMIF Transaction timed out: ");
    EXPECT_THAT(std::vector(&half[30], &half[34]), ElementsAre(30, 31, 0xA0, 0xA1));

    std::vector<unsigned char> block(32, 0), four(4);
    block[1] = 0x77;
    controller.WriteMultiple(1, 0xA0, 32, block.data());
    controller.WriteRead(1, 0xA0, four.data(), nullptr, 4, 0);
    EXPECT_THAT(four, ElementsAre(0x77, 0, 0, 0));

    trover.processor.outcomes = {101};
    EXPECT_EQ(errorOf([&] { controller.WriteMultiple(1, 0xA0, 1, block.data()); }),
              "Unknown Error Returned from I2C SMIF Transaction: ");
    EXPECT_EQ(trover.processor.openChannels(), 0u);

    trover.processor.takeCalls();
    EXPECT_EQ(errorOf([&] { controller.WriteRead(1, 0xA0, half.data(), half.data(), 33, 33); }),
              "Invalid Write Count in I2C SMIF Transaction: ");
    EXPECT_EQ(errorOf([&] { controller.WriteRead(1, 0xA0, half.data(), half.data(), 33, 32); }),
              "Invalid Read Count in I2C SMIF Transaction: ");
    EXPECT_EQ(trover.processor.takeCalls(), "");
}

TEST(TroverI2c, AMicrocontrollersWordNeedsItsChecksum)
{
    RUN_IN_OWN_PROCESS();
    Trover trover;
    const auto read = [&] { return trover.controller.ReadPicBytes(1, 0xA0, 0x05, 2, 3); };

    trover.processor.tamper = [](std::string& reply) { reply.replace(25, 3, bytesOf("34 12 ba")); };
    trover.processor.outcomes = Script(14, 1);
    EXPECT_EQ(read(), 0x1234);
    EXPECT_THAT(trover.takeTransactions(), AllOf(SizeIs(15), Each(bytesOf("02 03 05fb"))));

    trover.processor.tamper = [](std::string& reply) { reply.replace(25, 3, bytesOf("34 12 bb")); };
    EXPECT_THAT(read, kThrowsDriverFailure);
    EXPECT_THAT(trover.takeTransactions(), SizeIs(15));
    EXPECT_EQ(trover.processor.openChannels(), 0u);
}

} // namespace
