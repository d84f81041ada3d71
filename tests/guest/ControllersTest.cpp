/*
 * Checks the machine's identity against its firmware table and moves single bytes over the SMBus
 * to two device addresses. The controller comes from a configuration file that the test writes
 * first, and a PCI register read before and after shows that the transfers leave it as it was.
 */
#include "tests/guest/Guest.h"

#include "vexcommon.h"

#include <fstream>

using namespace testing;
using namespace vex::test;

namespace {

TEST(Identity, ComesFromTheFirmwaresTable)
{
    EXPECT_EQ(hwxGetProductName(), linesOf("dmidecode -s system-product-name").at(0));
    // The number is brought to the table's spelling, four upper-case digits and an h: 0x7A4
    // becomes 07A4h.
    EXPECT_EQ(strprintf("%04Xh", hwxGetMachineId()), linesOf("dmidecode -s baseboard-product-name").at(0));
    EXPECT_TRUE(hwxIsACPISupported());
    EXPECT_EQ(hwxGetPhysicalPCISlotFromPCISummary(3, 0, 0), 12);
}

TEST(Controllers, ReachAnEepromOnTheSmbus)
{
    // The stream is a temporary, so the file is complete and closed before the controller is
    // looked up.
    std::ofstream("sysconf.xml") << "<c><SYSTEM key='7A4'><APPARATUS name='Memory' type='ICH'/></SYSTEM></c>";
    auto& smbus = dynamic_cast<I2CController&>(*hwxGetControllerORB()->FindController("Memory"));
    const std::string hostConfig = outputOf("setpci -s 00:1f.3 40.b");

    // Two offsets at one address and the same offset at another get different values, so a mix-up
    // of either shows when they are read back.
    smbus.WriteByte(0, 0, 0xA2, 0x5A, 0x10, -1, -1, -1);
    smbus.WriteByte(0, 0, 0xA2, 0xC3, 0x11, -1, -1, -1);
    smbus.WriteByte(0, 0, 0xA4, 0x77, 0x10, -1, -1, -1);
    EXPECT_EQ(smbus.ReadByte(0, 0, 0xA2, 0x11, -1, -1, -1), 0xC3);
    EXPECT_EQ(smbus.ReadByte(0, 0, 0xA2, 0x10, -1, -1, -1), 0x5A);

    const auto noAcknowledge = Throws<VexError>(Property(&VexError::GetCaption, "No ACK From I2C Device"));
    EXPECT_THAT([&] { smbus.ReadByte(0, 0, 0x40, 0, -1, -1, -1); }, noAcknowledge);
    EXPECT_THAT([&] { smbus.WriteByte(0, 0, 0x40, 1, 0, -1, -1, -1); }, noAcknowledge);
    // A good transfer after two refused ones shows that the error leaves the bus usable.
    EXPECT_EQ(smbus.ReadByte(0, 0, 0xA4, 0x10, -1, -1, -1), 0x77);

    EXPECT_EQ(outputOf("setpci -s 00:1f.3 40.b"), hostConfig);
    outputOf("setpci -s 00:1f.3 f2.b=00");
}

} // namespace
