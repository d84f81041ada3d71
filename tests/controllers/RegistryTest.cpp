/*
 * Drives controllers, looked up by their configured names, against simulated hardware. The
 * registry turns a name into a controller, the controller moves bytes through ports, a management
 * processor or a driver, and the test then looks into the model behind it to see where the bytes
 * went. The remaining tests fix what the registry remembers between lookups and how the health
 * controller shapes the transfers that it hands on.
 */
#include "controllers/ControllerORB.h"
#include "controllers/HealthController.h"
#include "controllers/UnimplementedControllers.h"
#include "ipmi/IpmiController.h"
#include "tests/controllers/PortModels.h"
#include "tests/machine/health/HealthDriver.h"

using namespace testing;
using namespace vex::test;

namespace {

// The devices go under key 7A4, which has to match the 07A4h of the simulated machine, and the
// defaults under key 0000. Both texts are pasted in unescaped, so a caller can also break the
// whole document on purpose.
void configure(const std::string& devices, const std::string& defaults = "")
{
    identifyMachine("07A4h");
    theMachine().writeFile("sysconf.xml", "<sysconf><SYSTEM key='0000'>" + defaults + "</SYSTEM><SYSTEM key='7A4'>" +
                                              devices + "</SYSTEM></sysconf>");
}

TEST(Registry, HandsOutAControllerOfEachKindThatMovesBytes)
{
    RUN_IN_OWN_PROCESS();
    configure("<APPARATUS name='a' type='kzt' register='5C'/><APPARATUS name='b' type='ICH'/>"
              "<APPARATUS name='c' type='TROVER'/><APPARATUS name='d' type='Health'/><APPARATUS name='e' type='CSB'/>"
              "<APPARATUS name='f' type='halden'/><APPARATUS name='g' type='Ipmi'/>");
    // Bit 0 of a PCI base address register marks I/O space, so the ASIC's ports start at kAsicBase
    // itself. Likewise 0x701 below stands for the SMBus ports at 0x700.
    addPciFunction("01:04.0", {.vendor = 0x1D6E, .device = 0x5A01}).setDWord(0x10, kAsicBase | 1);
    addPciFunction("00:1f.3", {.vendor = 0x8086, .device = 0x2930}).setWord(0x20, 0x701);
    const auto& asic = theMachine().addPorts<AsicPorts>(kAsicBase, 0x100);
    const auto& smbus = theMachine().addPorts<SmbusHost>(0x700, 8);
    ManagementProcessor processor;
    const std::string& behindProcessor = processor.devices[{1, 0xA0}] = countingRegisters();
    HealthDriver driver;
    std::uint8_t behindDriver = 0;
    // One byte stands for the whole device: a write stores it and a read gives it back.
    driver.onI2c = [&](const HealthDriver::I2cTransfer& transfer) {
        return transfer.isRead ? behindDriver : behindDriver = transfer.byteToWrite;
    };

    ControllerORB* registry = hwxGetControllerORB();
    ASSERT_EQ(registry, ControllerORB::Singleton());
    for (const char* name : {"a", "b", "c", "d"}) {
        auto& i2c = dynamic_cast<I2CController&>(*registry->FindController(name));
        // Each controller writes the letter of its own name, so a transfer that ends in the wrong
        // model shows up as a wrong letter.
        i2c.WriteByte(0, 1, 0xA0, *name, 7, -1, -1, -1);
        EXPECT_EQ(i2c.ReadByte(0, 1, 0xA0, 7, -1, -1, -1), *name);
    }
    // Reading back through the same controller would also succeed with a mere cache, so the bytes
    // are looked up in the models too.
    EXPECT_THAT(std::vector<int>({asic.eeprom[7], smbus.eeprom[7], behindProcessor[7], behindDriver}),
                ElementsAre('a', 'b', 'c', 'd'));

    for (const auto& [name, className] : {std::pair("e", "CSBController"), std::pair("f", "HaldenController")}) {
        auto& i2c = dynamic_cast<I2CController&>(*registry->FindController(name));
        const auto notImplemented = ThrowsMessage<std::runtime_error>(StrEq("Not Implemented"));
        EXPECT_STREQ(i2c.GetRealClassName(), className);
        EXPECT_THAT([&] { i2c.ReadByte(0, 1, 0xA0, 7, -1, -1, -1); }, notImplemented);
        EXPECT_THAT([&] { i2c.WriteByte(0, 1, 0xA0, 0, 7, -1, -1, -1); }, notImplemented);
    }
    EXPECT_THAT(registry->FindController("g"), WhenDynamicCastTo<IpmiController*>(NotNull()));
}

TEST(Registry, KeepsTheFirstControllerOfANameButNoFailure)
{
    ControllerORB registry;
    configure("<APPARATUS name='Bad' type='SMBus'/>");
    EXPECT_THAT([&] { registry.FindController("Bad"); },
                ThrowsMessage<std::runtime_error>(StrEq("Invalid controller")));
    // Nothing is configured for this name yet. The same name is found further down, which shows
    // that a failed lookup is not remembered.
    EXPECT_THAT([&] { registry.FindController("Fan"); },
                ThrowsMessage<std::runtime_error>(StrEq("controller type not specified")));

    configure("<APPARATUS name='FAN' type='CSB'/>", "<APPARATUS name='FAN' type='Halden'/>");
    // The configuration says FAN, so its names match in any case. The registry itself tells Fan
    // from fan, and that is why the two lookups can give different controllers.
    Controller* own = registry.FindController("Fan");
    Controller* fromDefaults = registry.FindDefaultController("fan");
    EXPECT_THAT(own, WhenDynamicCastTo<CSBController*>(NotNull()));
    EXPECT_THAT(fromDefaults, WhenDynamicCastTo<HaldenController*>(NotNull()));

    // With a configuration that cannot be parsed, an answer has to come from what the registry has
    // kept. Both kinds of lookup share that store: the default lookup of Fan gives the controller
    // found among the devices, and the other way round for fan.
    configure("<malformed");
    EXPECT_EQ(registry.FindDefaultController("Fan"), own);
    EXPECT_EQ(registry.FindController("fan"), fromDefaults);
}

TEST(HealthController, HandsEachTransferToTheDriver)
{
    using Transfer = HealthDriver::I2cTransfer;
    HealthController controller;
    const auto failsAltogether = [&] {
        const auto failure = ThrowsMessage<std::domain_error>(StrEq("PCI config space access via driver failed"));
        EXPECT_THAT([&] { controller.ReadByte(0, 0, 0xA0, 0, -1, -1, -1); }, failure);
        EXPECT_THAT([&] { controller.WriteByte(0, 0, 0xA0, 1, 0, -1, -1, -1); }, failure);
        EXPECT_FALSE(controller.isEepromInstall(0, 0, 0xA0, 0, -1, -1, -1));
    };
    failsAltogether();

    HealthDriver driver;
    // A driver that is present but has no I2C handler fails in the same way as no driver at all.
    failsAltogether();
    driver.i2cTransfers.clear();

    driver.onI2c = [](const Transfer&) { return 0xC8; };
    EXPECT_EQ(controller.ReadByte(1, 2, 0xA0, -1, -1, -1, -1), 0xC8);
    controller.WriteByte(1, 2, 0xA1, 0x99, 7, 3, 4, 5);
    EXPECT_TRUE(controller.isEepromInstall(1, 2, 0xA0, 0x10, 3, -1, 5));
    // The lowest address bit follows the direction, whatever the caller passed: the read from 0xA0
    // goes out as 0xA1 and the write to 0xA1 as 0xA0. The check for an EEPROM is a read at offset
    // 0, and the 0x10 it was given does not reach the driver.
    EXPECT_THAT(driver.i2cTransfers,
                ElementsAre(Transfer{true, 1, 2, 0xA1, -1, 0, -1, -1, -1},
                            Transfer{false, 1, 2, 0xA0, 7, 0x99, 3, 4, 5}, Transfer{true, 1, 2, 0xA1, 0, 0, 3, -1, 5}));
    EXPECT_EQ(driver.nodesLeftOpen(), 0);
}

} // namespace
