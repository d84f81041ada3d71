#include "controllers/ICHController.h"
#include "controllers/KZTController.h"
#include "tests/controllers/PortModels.h"

#include <sstream>

using namespace std::chrono_literals;
using namespace testing;
using namespace vex::test;

namespace {

// What an action did, and the error that ended it: "51?" reads a port and "51=c9" writes it, each by its low byte.
// "0:f2?" and "0:f2=" do so with the configuration space of function 0.
std::string accessesOf(const std::function<void()>& action)
{
    std::string error;
    std::string accesses;
    for (const std::string& line : traceOf([&] { error = errorOf(action); })) {
        std::string verb, first, second;
        std::istringstream(line) >> verb >> first >> second;
        if (verb == "in8" || verb == "out8")
            accesses += first.substr(first.size() - 2) + (verb == "in8" ? "? " : '=' + second + ' ');
        else if ((verb == "read" || verb == "write") && first.ends_with("/config"))
            accesses += first.substr(first.size() - 8, 1) + ':' + second + (verb == "read" ? "? " : "= ");
        else if (verb == "sleep")
            accesses += first + ' ';
    }
    return accesses + (error == "nothing was thrown" ? "done" : error);
}

KZTController makeKzt(const std::string& attributes = "register='5C' bus0='01' bus1='02'")
{
    XmlObject description("<APPARATUS " + attributes + "/>");
    return KZTController(description);
}

struct Kzt : Test {
    Kzt()
    {
        storePciSummary();
        theMachine().setPortAccessTime(1us);
    }

    std::string read()
    {
        return accessesOf([&] { makeKzt().ReadByte(1, 0xA0, 7); });
    }

    std::string write()
    {
        return accessesOf([&] { makeKzt().WriteByte(1, 0xA0, 7, 0x99); });
    }

    /// The engine answers this status from that control value on. Each port access then takes 1 ms.
    void hangAfter(std::uint8_t control, std::uint8_t status)
    {
        theMachine().setPortAccessTime(1ms);
        asic.statusAfter = [=](std::uint8_t last) { return last == control ? status : 0x01; };
    }

    AsicPorts& asic = theMachine().addPorts<AsicPorts>(kAsicBase, 0x100);
};

TEST_F(Kzt, WritesAndReadsARegister)
{
    KZTController controller = makeKzt();
    I2CController& i2c = controller;
    asic.latches[0x5C] = 0xF1;
    EXPECT_EQ(accessesOf([&] { i2c.WriteByte(9, 0x101, 0x1A1, 0x99, 0x107, -1, -1, -1); }),
              "5c? 5c=f2 2ms 51? 51=c9 50=a0 51? 51=c5 51? 51? 51? 50=7 51? 51? 51? 50=99 51? 51? 51? 51=c3 51? done");
    EXPECT_EQ(accessesOf([&] { EXPECT_EQ(i2c.ReadByte(9, 0, 0xA1, 7, -1, -1, -1), 0x99); }),
              "5c? 5c=f1 2ms 51? 51=c9 50=a0 51? 51=c5 51? 51? 51? 50=7 51? 51? 51? 51=45 50=a1 51? 51? 51? "
              "51=40 50? 51? 51=c3 50? 51? done");
    EXPECT_EQ(accessesOf([&] { EXPECT_FALSE(i2c.isEepromInstall(0, 0, 0xA0, 0, -1, -1, -1)); }), "done");
}

TEST_F(Kzt, SelectsTheBusAsTheDescriptionSays)
{
    const struct {
        const char* attributes;
        unsigned char bus;
        const char* accesses;
    } cases[] = {
        {"register='5C'", 0, "5c? 5c=a5 done"},
        {"register='6c' bus7='5'", 7, "60? 60=f5 done"},
        {"register='70' bus0='0F' bus1='C0' method='none'", 1, "70? 70=e0 done"},
        {"register='70' bus0='0F'", 8, "70? 70=a0 done"},
        {"bus0='a1'", 3, "00? 00=a4 done"},
    };
    for (const auto& [attributes, bus, accesses] : cases) {
        asic.latches.fill(0xA5);
        KZTController controller = makeKzt(attributes);
        EXPECT_EQ(accessesOf([&, selected = bus] { controller.SetI2CBus(selected); }), accesses) << attributes;
    }
    EXPECT_EQ(KZTController::ConvertSingletoByte("B7"), 0xB);
    EXPECT_EQ(KZTController::ConvertStringtoWord("1F"), 0x1F00);
    EXPECT_EQ(KZTController::ConvertStringtoDWord("F7eF00019"), 0xF70F0001);
}

TEST_F(Kzt, TouchesNoPortWithoutItsAsic)
{
    for (const std::string& functions :
         {listedFunction("1D6E", "5A01", 2, "0000E801"), listedFunction("1D6F", "5B03", 0, "0000E801"),
          listedFunction("1D6E", "5A01", 0, "F7EF0000"), listedFunction("1D6E", "5A01", 0, "FFFFFFFF")}) {
        storePciSummary(functions);
        EXPECT_EQ(read(), "Trover controller not found: ");
        EXPECT_EQ(write(), "Trover controller not found: ");
    }
}

TEST_F(Kzt, FreesABusyBusAndElseResetsTheEngine)
{
    // The wait of 1 ms is now over on its second poll, and a bit that shows only then comes too late.
    theMachine().setPortAccessTime(500us);
    asic.script = {0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_THAT(write(), HasSubstr(" 2ms 51? 51? 51? 51? 51? 51=c3 51? 51? 51=c3 51? 51=c9 50=a0 "));

    asic.script.assign(2005, 0);
    asic.latches[0xDD] = 0x41;
    EXPECT_THAT(write(), AllOf(HasSubstr(" 2ms " + repeated("51? ", 5) + repeated("51=c3 51? 51? ", 1000) +
                                         "e6=1 e6=0 dd? dd=49 52=f0 51=89 50=5a 51=a9 50=1e 51=c9 50=aa 51=c9 50=a0 "),
                               EndsWith("done")));
}

TEST_F(Kzt, WaitsForEachByteAndStopsAtOneThatFailed)
{
    asic.script = {1, 1, 0x80, 0x80, 0, 0x80, 0, 0x08, 0, 0x82};
    EXPECT_THAT(read(), EndsWith("51=c5 " + repeated("51? ", 7) + "50=7 51? No ACK From I2C Device: "));
}

TEST_F(Kzt, GivesAByteThatGoesBackIntoProgress47PollsOrAllThatItNeeds)
{
    const auto stall = [&](int byte) {
        asic.script = {1, 1};
        asic.script.resize(2 + 3 * byte + 1, 0);
        asic.script.resize(asic.script.size() + 60, 0x80);
    };
    const std::string few = repeated("51? ", 1 + 47 + 1), all = repeated("51? ", 1 + 61 + 1);

    const std::string writes[] = {"51=c5 " + all + "50=7 ", "50=7 " + few + "50=99 ", "50=99 " + few + "51=c3 "};
    const std::string reads[] = {"51=c5 " + all + "50=7 ", "50=7 " + all + "51=45 ", "50=a1 " + few + "51=40 "};
    for (int byte = 0; byte < 3; ++byte) {
        stall(byte);
        EXPECT_THAT(write(), AllOf(HasSubstr(writes[byte]), EndsWith("done")));
        stall(byte);
        EXPECT_THAT(read(), AllOf(HasSubstr(reads[byte]), EndsWith("done")));
    }
}

TEST_F(Kzt, GivesUpOnAnAddressThatIsNeverAcknowledged)
{
    hangAfter(0xC5, 0x08);
    EXPECT_EQ(errorOf([] { makeKzt().ReadByte(0, 0xA2, 0); }), "No ACK From I2C Device: ");
    EXPECT_EQ(asic.statusReads, 4 + 2'097'151u);
    EXPECT_EQ(asic.latches[0x51], 0x43);
}

TEST_F(Kzt, TimesOut)
{
    hangAfter(0xC9, 0);
    EXPECT_THAT(write(), EndsWith("50=a0 " + repeated("51? ", 601) + "I2C Bus Stuck Busy: "));

    hangAfter(0x40, 0x80);
    EXPECT_THAT(read(), EndsWith("51=40 50? " + repeated("51? ", 2400) + "51=c3 50? Slow Response From I2C Device: "));

    hangAfter(0xC3, 0);
    const std::string lastWait = repeated("51? ", 7200);
    EXPECT_THAT(read(), EndsWith("51=c3 50? " + lastWait + "1ms " + lastWait + "51=c3 50? I2C Bus Stuck Busy: "));
    asic.script = {1};
    EXPECT_THAT(write(),
                EndsWith("51=c3 51? 51? 51? " + repeated("51=c3 51? ", 1000) + "51=c3 50? I2C Bus Stuck Busy: "));
}

TEST_F(Kzt, ATimedWaitCountsMilliseconds)
{
    KZTController controller;
    EXPECT_EQ(controller.Chktime(5), 1);
    EXPECT_EQ(controller.Chktime(0), 1);
    theMachine().sleepFor(4999us);
    EXPECT_EQ(controller.Chktime(0), 4);
    theMachine().sleepFor(1us);
    EXPECT_EQ(controller.Chktime(0), 0);
}

struct Ich : Test {
    void addHub()
    {
        bridge = addPciFunction("00:1e.0", {.vendor = 0x8086, .device = 0x24D0}).setByte(0xF2, 0x81);
        smbus = addPciFunction("00:1e.3", {.vendor = 0x8086, .device = 0x24D3}).setWord(0x20, 0x701).setByte(0x40, 1);
    }

    std::string read()
    {
        return accessesOf([&] { controller.ReadByte(0, 0xA0, 7); });
    }

    std::string write()
    {
        return accessesOf([&] { controller.WriteByte(0, 0xA0, 7, 0x99); });
    }

    const std::string kOpening = "00=40 84? 00? 0:f2? 0:f2= 1ms 3:40? 3:40= 1ms ";
    const std::string kClosing = "3:40= 00=5e 1ms 0:f2? 0:f2= ";

    SmbusHost& host = theMachine().addPorts<SmbusHost>(0x700, 8);
    PciFunction bridge{""};
    PciFunction smbus{""};
    ICHController controller;
};

TEST_F(Ich, WritesAndReadsInI2cModeAndLeavesTheFunctionDisabled)
{
    RUN_IN_OWN_PROCESS();
    addHub();
    addPciFunction("01:04.0", {.vendor = 0x1D6E, .device = 0x5A01}).setDWord(0x10, 0xE803);
    EXPECT_EQ(controller.GetIOBase(), 0);
    EXPECT_THAT(accessesOf([&] { controller.Initialize(); }), EndsWith("0:f2? 0:f2= 1ms 3:20? 1ms 0:f2? 0:f2= done"));
    EXPECT_EQ(controller.GetIOBase(), 0xE800);

    host.onStart = [&] {
        EXPECT_EQ(bridge.byte(0xF2), 0x80);
        EXPECT_EQ(smbus.byte(0x40), 0x05);
    };
    I2CController& i2c = controller;
    EXPECT_EQ(accessesOf([&] { i2c.WriteByte(0, 5, 0xA1, 0x99, 7, -1, -1, -1); }),
              kOpening + "00=1e 04=a0 05=99 03=7 02=48 84? 00? 00=2 " + kClosing + "20ms done");
    EXPECT_EQ(accessesOf([&] { EXPECT_EQ(i2c.ReadByte(0, 5, 0xA0, 7, -1, -1, -1), 0x99); }),
              kOpening + "00=1e 1ms 04=a0 05=0 03=7 02=44 84? 00? 00=2 " +
                  "00=1e 1ms 04=a1 05=0 03=7 02=48 84? 00? 00=2 05? " + kClosing + "done");
    EXPECT_THAT(accessesOf([&] { controller.ReadByte(0, 0xA1, 7); }), HasSubstr("04=a1 05=0 03=7 02=44"));
    EXPECT_EQ(bridge.byte(0xF2), 0x89);
    EXPECT_EQ(smbus.byte(0x40), 0x01);
    EXPECT_TRUE(i2c.isEepromInstall(0, 0, 0x12, 0, -1, -1, -1));
}

TEST_F(Ich, RestoresTheHostBeforeItThrows)
{
    RUN_IN_OWN_PROCESS();
    addHub();
    controller.Initialize();
    const std::string allPolls = repeated("84? 00? ", 2303);

    host.outcomes = {0x06, 0x0A};
    EXPECT_THAT(read(), EndsWith("02=44 84? 00? 00=2 " + kClosing + "No ACK From I2C Device: "));
    EXPECT_THAT(write(), EndsWith("02=48 84? 00? 00=2 " + kClosing + "20ms No ACK From I2C Device: "));

    host.outcomes = {0x02, 0x03, 0x04};
    EXPECT_THAT(read(), EndsWith("02=48 " + allPolls + kClosing + "Slow Response From I2C Device: "));
    EXPECT_THAT(write(), EndsWith("02=48 " + allPolls + kClosing + "20ms No ACK From I2C Device: "));

    host.staysInUse = true;
    EXPECT_EQ(read(), "00=40 " + allPolls + "I2C Bus Stuck Busy: ");
}

TEST_F(Ich, WithoutTheHubTakesTheUsualFunctionIfThatHasPorts)
{
    RUN_IN_OWN_PROCESS();
    smbus = addPciFunction("00:1f.3", {.vendor = 0x8086, .device = 0x2930});
    for (const std::uint16_t base : {0x0001, 0xFFFF}) {
        smbus.setWord(0x20, base);
        controller = ICHController();
        EXPECT_THAT(read(), EndsWith("3:f2? 3:f2= 1ms 3:20? 1ms 3:f2? 3:f2= SMBus controller not found: "));
        EXPECT_EQ(write(), "SMBus controller not found: ");
    }

    smbus.setWord(0x20, 0x701);
    controller = ICHController();
    controller.WriteByte(0, 0xA0, 7, 0x99);
    EXPECT_EQ(host.eeprom[7], 0x99);
}

} // namespace
