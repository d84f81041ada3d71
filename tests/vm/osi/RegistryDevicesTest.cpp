#include "vm/osi/RegistryDevices.h"
#include "core/Translation.h"
#include "core/XmlObject.h"
#include "tests/machine/TestBed.h"

using namespace std::literals;

namespace vex::test {
namespace {

struct RegistryDevices : testing::Test {
    RegistryDevices()
    {
        RegistryDeviceShutdown();
        theMachine().writeFile("/etc/sysconfig/hwconf", "desc: Idle\nclass: OTHER\n-\n"
                                                        "desc: Card\nclass: NETWORK\ndriver: e100\ndriver: unknown\n"
                                                        "subVendorId: 1d6e\nnote: " +
                                                            std::string(200, 'n'));
        theMachine().writeFile("/proc/interrupts", "11: 0 PIC e100\n");
        theMachine().writeFile("/proc/dma", "3: e100\n");
        theMachine().writeFile("/proc/ioports", "03f8-03ff : Card\n");
        theMachine().writeFile("/proc/iomem", "100000000-63fffffff : System RAM\n");
    }
};

TEST_F(RegistryDevices, ListIsReadOnceUntilShutdown)
{
    EXPECT_EQ(GetRegDeviceCount(), 3U);
    theMachine().writeFile("/proc/dma", "4: cascade\n");
    RegistryDeviceInit();
    EXPECT_EQ(GetRegDeviceCount(), 3U);

    RegistryDeviceShutdown();
    RegistryDeviceShutdown();
    EXPECT_TRUE(RegistryDeviceInitCheck());
    theMachine().writeFile("/proc/dma", "");
    EXPECT_EQ(GetRegDeviceCount(), 4U);
}

TEST_F(RegistryDevices, CopiesRecordsByIndex)
{
    EXPECT_EQ(GetRegResourceCount(1), 3U);
    EXPECT_EQ(GetRegDriverCount(1), 2U);
    EXPECT_EQ(GetRegStringCount(1), 5U);
    EXPECT_EQ(GetRegResourceCount(3) + GetRegDriverCount(3) + GetRegStringCount(3), 0U);

    RegDevice device{};
    EXPECT_TRUE(GetRegDevice(2, device));
    EXPECT_FALSE(GetRegDevice(3, device));
    EXPECT_STREQ(device.name, "System RAM");
    EXPECT_TRUE(device.systemDevice && !device.phantomDevice);

    RegDriver driver{"old", "old"};
    EXPECT_TRUE(GetRegDriver(1, 0, driver));
    EXPECT_FALSE(GetRegDriver(1, 2, driver) || GetRegDriver(3, 0, driver));
    EXPECT_EQ(driver.name + "/"s + driver.description, "e100/");

    RegResource resource{HwResUnknown, 7, 0, 0};
    const auto fields = [&] {
        return std::vector<std::uint64_t>{std::uint64_t(resource.type), resource.reserved, resource.firstValue,
                                          resource.secondValue};
    };
    EXPECT_TRUE(GetRegResource(2, 0, resource));
    EXPECT_FALSE(GetRegResource(2, 1, resource) || GetRegResource(3, 0, resource));
    EXPECT_THAT(fields(), testing::ElementsAre(4, 0, 0x100000000, 0x63fffffff));
    EXPECT_TRUE(GetRegResource(1, 0, resource));
    EXPECT_THAT(fields(), testing::ElementsAre(1, 0, 0x10000000b, 0x63fffffff));
}

TEST_F(RegistryDevices, CopiesEntriesWithinTheirLength)
{
    std::string key(8, '.'), value(8, '.');
    char wanted[] = "DRIVER", missing[] = "drive";
    EXPECT_FALSE(GetRegString(1, 0, 0, key.data(), value.data()) || GetRegString(1, 0, -1, key.data(), value.data()));
    EXPECT_FALSE(GetRegString(1, 0, 7, nullptr, value.data()) || GetRegString(1, 0, 7, key.data(), nullptr));
    EXPECT_FALSE(GetRegString(1, 5, 7, key.data(), value.data()) || GetRegString(3, 0, 7, key.data(), value.data()));
    EXPECT_FALSE(GetRegKeyString(1, 0, wanted, value.data()) || GetRegKeyString(1, 7, missing, value.data()));
    EXPECT_FALSE(GetRegKeyString(1, 7, nullptr, value.data()) || GetRegKeyString(1, 7, wanted, nullptr));
    EXPECT_EQ(key + value, "................");

    EXPECT_TRUE(GetRegString(1, 0, 7, key.data(), value.data()));
    EXPECT_EQ(key + value, "class\0\0.NETWOR\0."s);
    EXPECT_TRUE(GetRegKeyString(1, 7, wanted, value.data()));
    EXPECT_EQ(value, "e100\0\0\0."s);
}

TEST_F(RegistryDevices, ReportListsTheDevicesInUseAndNeverChanges)
{
    RUN_IN_OWN_PROCESS();
    const std::string expected =
        R"(<structure name="osHWResources" caption="Operating System Hardware Resource Summary">
  <structure name="regDevice1" caption="Card">
    <property name="systemDevice" class="flag" caption="System Device" value="No"/>
    <property name="phantomDevice" class="flag" caption="Phantom Device" value="No"/>
    <property name="IRQ11" class="IRQ" caption="IRQ" value="11"/>
    <property name="DMA3" class="DMA" caption="DMA" value="3"/>
    <property name="IO03f8h03ffh" class="IO" caption="I/O" value="03f8h-03ffh"/>
    <property name="e100" class="driver" caption="Driver" value="e100" description=""/>
    <property name="class" caption="Class" value="NETWORK"/>
    <property name="driver" caption="Driver" value="e100"/>
    <property name="subVendorId" caption="Subvendor ID" value="1d6e"/>
    <property name="note" caption="note" value=")" +
        std::string(127, 'n') + R"("/>
  </structure>
  <structure name="regDevice2" caption="System RAM" techDetail="1">
    <property name="systemDevice" class="flag" caption="System Device" value="Yes"/>
    <property name="phantomDevice" class="flag" caption="Phantom Device" value="No"/>
    <property name="MEM100000000h63fffffffh" class="MEM" caption="MEM" value="100000000h-63fffffffh"/>
  </structure>
</structure>
)";
    EXPECT_EQ(hwxGetHWResourceInfo(), expected);

    theMachine().writeFile("/proc/dma", "4: cascade\n");
    RegistryDeviceShutdown();
    EXPECT_EQ(hwxGetHWResourceInfo(), expected);
}

TEST_F(RegistryDevices, ReportMarksAPhantomAndListsADeviceWithOnlyADriver)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("/etc/sysconfig/hwconf", "desc: Bound\ndriver: d\nbus: unknown\n");
    theMachine().writeFile("/proc/dma", "1: a\n2: b\n");
    theMachine().writeFile("/proc/ioports", "0-f : bus\n  1-2 : a\n  03-04 : b\n");

    const XmlObject report(hwxGetHWResourceInfo());
    EXPECT_EQ(report.GetXpathValue("structure[@caption='Bound']/property[@name='bus']/@value"), "unknown");
    EXPECT_EQ(report.GetXpathValue("structure[@caption='b']/property[@name='phantomDevice']/@value"), "Yes");
    EXPECT_EQ(report.GetXpathValue("structure[@caption='b']/@techDetail"), "1");
}

TEST(ResourceCaptions, AreTranslated)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("test.de.xml", "<catalog><entry><key>Unknown</key><value>" + std::string(40, 'u') +
                                              "</value></entry><entry><key>PCI Type</key><value>PCI-Typ</value></entry>"
                                              "<entry><key>port</key><value>Anschluss</value></entry></catalog>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("test");
    for (const int code : {-1, 0, 5})
        EXPECT_EQ(GetResourceTypeDescr(static_cast<HwResCode>(code)), std::string(32, 'u'));
    EXPECT_EQ(translateVariableName("pciType"), "PCI-Typ");
    EXPECT_EQ(translateVariableName("pcitype"), "pcitype");
    EXPECT_EQ(translateVariableName("port"), "Anschluss");
}

TEST(HelperLibrary, IsLoadedFromTheWorkingDirectory)
{
    EXPECT_EQ(debugOutputOf([] { EXPECT_FALSE(CheckHLib()); }), "error: did not open shared library (./libospi.so).\n");

    std::filesystem::create_symlink(SOME_LIBRARY, "libospi.so");
    EXPECT_TRUE(CheckHLib());
    EXPECT_NE(HLib, nullptr);
}

} // namespace
} // namespace vex::test
