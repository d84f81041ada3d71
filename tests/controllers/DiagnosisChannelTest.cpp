#include "controllers/TroverController.h"
#include "support/Files.h"
#include "support/LinuxNamedSemaphore.h"
#include "tests/controllers/Fixtures.h"

#include <future>

using namespace std::chrono_literals;
using namespace testing;
using namespace vex::test;

namespace {

using Script = ManagementProcessor::Script;

struct Supply {
    Supply()
    {
        processor.devices[{5, 0xB0}] = countingRegisters();
        controller.PowerSupplyDiagnosisChannelOpen();
        EXPECT_EQ(processor.takeCalls(), "init create 1");
    }

    std::string readByte()
    {
        return errorOf([&] { EXPECT_EQ(controller.PowerSupplyDiagnosisReadByte(5, 0xB0, 9), 9); });
    }

    ManagementProcessor processor;
    TroverController controller;
};

TEST(DiagnosisChannel, ReportsWhyItDoesNotOpenOrClose)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    TroverController controller;
    const auto open = [&] { controller.PowerSupplyDiagnosisChannelOpen(); };

    processor.initializes = {12};
    processor.creates = Script(5, 13);
    processor.closes = {14};
    EXPECT_EQ(errorOf(open), "VNTCIINIT function status returned an error : 12: ");
    EXPECT_EQ(errorOf(open), "VNTCICREATE function status returned an error : 13: ");
    open();
    EXPECT_EQ(errorOf([&] { controller.PowerSupplyDiagnosisChannelClose(); }),
              "VNTCICLOSE function status returned an error: ");
    EXPECT_EQ(processor.takeCalls(), "init! init " + repeated("create! 101 ", 5) + "init create 1 close#1! 1");
}

TEST(DiagnosisChannel, MovesBytesOnTheBusItself)
{
    RUN_IN_OWN_PROCESS();
    Supply supply;
    supply.controller.PowerSupplyDiagnosisWriteByte(5, 0xB0, 7, 0x99);
    EXPECT_EQ(unnumbered(supply.processor.requests.at(0)),
              padded(bytesOf("3900 0000 7200 0000 00000000 0000000000000000 b000 05 02 00 0799"), 57));
    EXPECT_EQ(supply.processor.takeCalls(), "send#1 5 recv#1(5000)");

    // The reply's count limits what is stored, and so does the caller's.
    std::vector<unsigned char> bytes(3), reg{6};
    for (const auto& [count, expected] : {std::pair(2, bytesOf("06 99 00")), std::pair(255, bytesOf("06 99 08"))}) {
        supply.processor.tamper = [claimed = count](std::string& reply) { reply[24] = static_cast<char>(claimed); };
        supply.controller.PowerSupplyDiagnosisWriteRead(5, 0xB0, bytes.data(), reg.data(), 3, 1);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    }
    EXPECT_EQ(errorOf([&] { supply.controller.PowerSupplyDiagnosisWriteRead(5, 0xB0, nullptr, nullptr, 33, 0); }),
              "Invalid Read Count in I2C SMIF Transaction: ");
}

TEST(DiagnosisChannel, PollsADeviceThatRefuses)
{
    RUN_IN_OWN_PROCESS();
    const struct {
        Script outcomes;
        /// D for a request with data, p for a poll.
        std::string requests;
        std::string error = "nothing was thrown";
    } cases[] = {
        {{100, 100, 100}, "DpD"},
        {{105, 105, 0, 0, 0, 0, 106, 0, 0}, "DpppppDpD"},
        {Script(31, 105), "D" + repeated("pppppD", 5), "No ACK From I2C Device: "},
        {{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2}, "DpDpDpDpDpD", "Invalid Trover Engine in I2C SMIF Transaction: "},
    };
    for (const auto& scripted : cases) {
        Supply supply;
        supply.processor.outcomes = scripted.outcomes;
        EXPECT_EQ(supply.readByte(), scripted.error);
        std::string kinds;
        for (const std::string& request : supply.processor.requests)
            kinds += request.substr(23, 2) == bytesOf("00 00") ? 'p' : 'D';
        EXPECT_EQ(kinds, scripted.requests);
        EXPECT_NE(supply.processor.requests.front(), supply.processor.requests.back()) << "the sequence is new";
    }
}

TEST(DiagnosisChannel, ItsAttemptsAreSharedByAllPasses)
{
    RUN_IN_OWN_PROCESS();
    Supply supply;
    ManagementProcessor& processor = supply.processor;

    processor.sends = Script(5, 20);
    EXPECT_EQ(supply.readByte(), "VNTCISEND function status returned an error 0x14: ");
    EXPECT_EQ(processor.takeCalls(), "send#1! 10" + repeated(" send#1! 10", 4));

    processor.tamper = [](std::string& reply) { ++reply[2]; };
    EXPECT_EQ(supply.readByte(), "SMIF Command Failed: Sequence Mismatch");
    processor.takeCalls();

    // Here a command without the reply flag is a mismatch.
    processor.tamper = [](std::string& reply) { reply[5] = 0; };
    EXPECT_EQ(supply.readByte(), "SMIF Command Failed: Sequence Mismatch");
    EXPECT_EQ(processor.takeCalls(), "send#1 5 recv#1(5000)" + repeated(" send#1 5 recv#1(5000)", 4));
    EXPECT_NE(processor.requests.at(0), processor.requests.at(1));

    processor.receives = {21, 21, 21, 21, 0, 21};
    EXPECT_EQ(supply.readByte(), "VNTCIRECV function status returned an error 0x15: ");
    EXPECT_EQ(processor.takeCalls(),
              "send#1 5 " + repeated("recv#1(5000)! 10 ", 4) + "recv#1(5000) send#1 5 recv#1(5000)! 10");
}

TEST(ProcessorLock, KeepsOthersOutOfThreeKindsOfExchange)
{
    RUN_IN_OWN_PROCESS();
    Supply supply;
    std::future<void> rival;
    supply.processor.tamper = [&](std::string&) {
        if (rival.valid())
            return;
        rival =
            std::async(std::launch::async, [] { const LinuxNamedSemaphore lock(GetProgramDirectory(), 301, true, 1); });
        EXPECT_EQ(rival.wait_for(10ms), std::future_status::timeout);
    };
    supply.readByte();
    rival.get();

    SMIFHDR request{8, 0, 0x99, 0, 0}, reply{};
    supply.controller.SendSMIFCommand(&request, &reply);
    rival.get();

    std::string script, response;
    supply.controller.SendXmlPassThrough(script, response);
    rival.get();
}

struct Scripting {
    std::string run(std::string script)
    {
        return errorOf([&] { controller.SendXmlPassThrough(script, response); });
    }

    ManagementProcessor processor;
    TroverController controller;
    std::string response = "old";
};

TEST(XmlPassThrough, SendsAScriptBetweenItsPreambleAndAnEmptyPacket)
{
    RUN_IN_OWN_PROCESS();
    Scripting scripting;
    const std::string mixed = "<a STATUS=\"0x0001\"/><b STATUS=\"0x0000\"/>", full(2048, 'x');
    scripting.processor.xmlAnswers = {{"<RMXCFG VERSION=\"2.24\">", {"dropped"}},
                                      {"<GET/>", {mixed, std::string("cut\0off", 7), full + "beyond"}}};
    EXPECT_EQ(scripting.run("<GET/>"), "nothing was thrown");
    EXPECT_EQ(scripting.response, "old" + mixed + "cut" + full);
    EXPECT_THAT(scripting.processor.requests,
                ElementsAre(bytesOf("1f00 0000 4300 0000") + "<?xml version=\"1.0\"?>\r\n",
                            bytesOf("1f00 0000 4300 0000") + "<RMXCFG VERSION=\"2.24\">",
                            bytesOf("0e00 0000 4300 0000") + "<GET/>", ""));
    EXPECT_EQ(scripting.run(full), "nothing was thrown");
    EXPECT_EQ(scripting.processor.openChannels(), 0u);

    std::string text = "<A/>";
    scripting.controller.PowerSupplyDiagnosisChannelOpen();
    scripting.controller.SendXmlPacketWithMultipleReceives(text, scripting.response, 0x1234);
    EXPECT_EQ(scripting.processor.requests.back(), bytesOf("0c00 3412 4300 0000") + text);
}

TEST(XmlPassThrough, KeepsTheAnswersBeforeAFailureAndShowsNoPassword)
{
    RUN_IN_OWN_PROCESS();
    Scripting scripting;
    scripting.processor.xmlAnswers = {{"<LOGIN PASSWORD='hush'/>", {"+", "STATUS=\"0x005F\" hush"}},
                                      {"<LONG/>", std::vector<std::string>(20, ".")}};

    EXPECT_THAT(scripting.run(std::string(2049, 'x')), StartsWith("SMIF Command Failed"));
    EXPECT_EQ(scripting.processor.takeCalls(), "");

    EXPECT_THAT(debugOutputOf([&] {
                    EXPECT_EQ(scripting.run("<LOGIN PASSWORD='hush'/>"),
                              "SMIF Packet XML passthrough status returned an error: STATUS=\"0x005F\" hush");
                }),
                AllOf(HasSubstr("STATUS"), Not(HasSubstr("hush"))));
    EXPECT_THAT(scripting.run("<LONG/>"), StartsWith("SMIF Command Failed: The end marker did not come"));
    EXPECT_EQ(scripting.response, "old+" + std::string(20, '.'));

    scripting.processor.receives = Script(5, 21);
    EXPECT_EQ(scripting.run("<GET/>"), "VNTCIRECV function status returned an error: receive status: 0x15");
    EXPECT_EQ(scripting.processor.openChannels(), 3u);
}

TEST(Login, SendsTheCredentialsToTheProcessorAlone)
{
    RUN_IN_OWN_PROCESS();
    ManagementProcessor processor;
    TroverController controller;
    std::string user(30, 'u'), password = "hush" + std::string(26, 'p');

    EXPECT_THAT(debugOutputOf([&] { EXPECT_TRUE(controller.LoginLogoutWithPassword(true, user, password)); }),
                AllOf(HasSubstr("error code: 0"), Not(HasSubstr("hush"))));
    EXPECT_EQ(unnumbered(processor.requests.at(0)), bytesOf("0c01 0000 7800 0000 01000000") +
                                                        padded(std::string(24, 'u'), 128) +
                                                        padded("hush" + std::string(20, 'p'), 128));

    processor.outcomes = {5};
    EXPECT_FALSE(controller.LoginLogoutWithPassword(false, user, password));
    EXPECT_EQ(processor.requests.at(1).at(8), 0);

    processor.tamper = [](std::string& reply) { reply.resize(8); };
    EXPECT_FALSE(controller.LoginLogoutWithPassword(true, user, password));
    EXPECT_EQ(processor.openChannels(), 0u);
}

} // namespace
