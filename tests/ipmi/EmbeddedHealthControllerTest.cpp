#include "ipmi/IpmiTransport.h"
#include "tests/ipmi/IpmiTestBed.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/health/HealthDriver.h"

namespace vex::test {
namespace {

constexpr PciIdentity kKcsInterface{.vendor = 0x1D6F, .device = 0x5B01, .subVendor = 0x1D6F, .subsystem = 0x5B02};

// Each differs from the KCS interface in one point.
void addLookalikes()
{
    addPciFunction("01:00.2", kKcsInterface);
    addPciFunction("01:01.6", kKcsInterface).setWord(0x00, 0x1D6E);
    addPciFunction("01:02.6", kKcsInterface).setWord(0x02, 0x5B02);
    addPciFunction("01:03.6", kKcsInterface).setByte(0x08, 1);
    addPciFunction("01:04.6", kKcsInterface).setWord(0x2C, 0x1D6E);
    addPciFunction("01:05.6", kKcsInterface).setWord(0x2E, 0x5B01);
    addPciFunction("01:06.6", kKcsInterface).setWord(0x2E, 0); // "Not applicable"
}

TEST(EmbeddedHealthController, IsSoughtOnceButAvailableOnlyWhileIpmiIs)
{
    RUN_IN_OWN_PROCESS();
    const HealthDriver driver;
    addLookalikes();
    addPciFunction("02:00.6", kKcsInterface);
    EXPECT_FALSE(hwxIsRMX2withIPMIAvailable());

    addBmc();
    EXPECT_TRUE(hwxIsRMX2withIPMIAvailable());
    theMachine().writeFile("pcisummary.xml", "<structure/>");
    EXPECT_TRUE(hwxIsRMX2withIPMIAvailable());

    theMachine().refuseOpen("/dev/ipmi0", ENODEV);
    EXPECT_FALSE(hwxIsRMX2withIPMIAvailable());
}

TEST(EmbeddedHealthController, IsNoneOfItsLookalikes)
{
    RUN_IN_OWN_PROCESS();
    const HealthDriver driver;
    addBmc();
    addLookalikes();
    EXPECT_FALSE(hwxIsRMX2withIPMIAvailable());
}

TEST(EmbeddedHealthController, NeedsTheHealthDriver)
{
    RUN_IN_OWN_PROCESS();
    addBmc();
    addPciFunction("02:00.6", kKcsInterface);
    EXPECT_FALSE(hwxIsRMX2withIPMIAvailable());
}

TEST(EmbeddedHealthController, IsNotSoughtAgainAfterAnException)
{
    RUN_IN_OWN_PROCESS();
    addBmc();
    theMachine().writeFile("pcisummary.xml", "<structure name='");
    EXPECT_THROW(hwxIsRMX2withIPMIAvailable(), std::runtime_error);
    EXPECT_FALSE(hwxIsRMX2withIPMIAvailable());
}

} // namespace
} // namespace vex::test
