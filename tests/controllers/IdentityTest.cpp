#include "controllers/MachineIdentity.h"
#include "controllers/SystemConfiguration.h"
#include "core/DataRepository.h"
#include "core/Translation.h"
#include "health/HealthDriverFacade.h"
#include "tests/controllers/Fixtures.h"
#include "tests/core/Catalogs.h"
#include "tests/machine/ScriptedBmc.h"

using namespace testing;
using namespace vex::test;

namespace {

void configure(const std::string& systems)
{
    theMachine().writeFile("sysconf.xml", "<sysconf>" + systems + "</sysconf>");
}

TEST(MachineIdentity, ComesFromTheBoardOrElseTheServerSystemId)
{
    const struct {
        const char* board;
        const char* systemId;
        unsigned short id;
        const char* key;
    } cases[] = {
        {"3A0Bh", "$0E110123", 0x3A0B, "3A0B"}, {"Base Board", nullptr, 0xBA, "BA"},
        {"123456", nullptr, 0xFFFF, "FFFF"},    {"0000h", "$0E110123", 0x123, "123"},
        {"-1", "$0E1107a4", 0x7A4, "7A4"},      {"", "$0E110123", 0x123, "123"},
        {"Mainboard", "", 0, " LS 240"},        {nullptr, nullptr, 0, " LS 240"},
    };
    for (const auto& [board, systemId, id, key] : cases) {
        identifyMachine(board, systemId, " LS 240");
        EXPECT_EQ(hwxGetMachineId(), id) << key;
        EXPECT_EQ(hwxGetMachineOrProductId(), key);
        EXPECT_EQ(hwxIsRampart100SeriesServer(), id == 0);
    }
    EXPECT_EQ(hwxGetProductName(), " LS 240");
    EXPECT_EQ(traceOf(hwxGetMachineOrProductId), traceOf(hwxGetProductName)) << "the table is read once";
}

TEST(MachineIdentity, AShortServerSystemIdThrowsOnlyFromTheIdItself)
{
    identifyMachine(nullptr, "$0E117A4", "LS 240"); // The report drops the first five characters.
    configure("<SYSTEM key='0'><APPARATUS type='LUMA' enable='1'/></SYSTEM>");
    std::string failure;
    try {
        hwxGetMachineId();
    } catch (const std::out_of_range& error) {
        failure = error.what();
    }
    ASSERT_FALSE(failure.empty());
    std::string product;
    EXPECT_THAT(debugOutputOf([&] { product = hwxGetMachineOrProductId(); }),
                EndsWith("\nCouldn't get MachineId, trying ProductId... " + failure));
    EXPECT_EQ(product, "LS 240");
    EXPECT_TRUE(hwxIsRampart100SeriesServer());
    EXPECT_EQ(hwxGetSystemLumaSupport(), 0);
}

TEST(MachineIdentity, DoesNotDependOnTheLanguage)
{
    RUN_IN_OWN_PROCESS();
    writeTranslations("app.de.xml", {{"Yes", "Ja"}, {"Not available", "Fehlt leider: da1a"}});
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("app");

    identifyMachine("", "");
    EXPECT_EQ(hwxGetMachineId(), 0);
    for (const bool acpi : {true, false}) {
        SmbiosTable{2, 7, {SmbiosStructure(0, 0x18).byte(0x12, acpi)}}.install();
        EXPECT_EQ(hwxIsACPISupported(), acpi);
    }
}

TEST(MachineIdentity, FindsASlotInThePciSummary)
{
    storePciSummary("<structure><property name='bus' value='18'/><property name='device' value='1'/>"
                    "<property name='function' value='0'/><property name='slotNumber' value='263'/></structure>");
    EXPECT_EQ(hwxGetPhysicalPCISlotFromPCISummary(18, 1, 0), 7);
    EXPECT_EQ(hwxGetPhysicalPCISlotFromPCISummary(18, 1, 1), 0);
}

// Linux has no SDR extensions, so this is a facade that another module might share.
struct ExtendedFacade : LinuxHealthDriverFacadeImpl {
    struct Device : OsDevice {
        explicit Device(ExtendedFacade& owner) : facade(owner) {}

        bool submitIoctl(_DRIVER_REQUEST* request, int*) override
        {
            char* buffer = static_cast<char*>(request->data.DtRequest.buffer);
            facade.lastRequest.assign(buffer, request->data.DtRequest.length);
            return facade.extension.copy(buffer, 64) == 64;
        }

        ExtendedFacade& facade;
    };

    ExtendedFacade() { getDataRepository()->addEntry("healthDriverFacade", static_cast<HealthDriverFacade*>(this)); }
    OsDevice* openDevice(DeviceType) override { return new Device(*this); }
    void closeDevice(OsDevice* device) override { delete device; }

    std::string extension = countingRegisters().substr(0, 64);
    std::string lastRequest;
};

TEST(SensorExtensions, AreDecodedWhereTheDriverHasThem)
{
    RUN_IN_OWN_PROCESS();
    ExtendedFacade facade;
    unsigned char bit = 1, polarity = 1;
    facade.extension[12] = '\xFF';
    EXPECT_TRUE(hwxGetGPIBitNumber(0x0105, &bit, &polarity));
    EXPECT_EQ(facade.lastRequest, bytesOf("02 05 00"));
    EXPECT_THAT(std::pair(bit, polarity), Pair(11, 0x80));

    const std::tuple<unsigned char, char, char, bool> cases[] = {
        {3, 1, 1, true}, {3, 1, 2, false}, {3, 4, 1, false}, {4, 5, 1, false},
        {5, 4, 0, true}, {7, 4, 0, true},  {6, 3, 1, false}, {8, 5, 1, false},
    };
    for (const auto& [kind, status, feature, controllable] : cases) {
        facade.extension[42] = status;
        facade.extension[47] = feature;
        EXPECT_EQ(hwxIsSensorSWControllable(1, kind), controllable) << +kind << ' ' << +status;
    }

    theMachine().writeFile("ipmisensors.xml", "<structure><property value='uid' recordId='1'/>"
                                              "<property value='UID' recordId='265'/></structure>");
    std::vector<unsigned char> buffer(64);
    EXPECT_FALSE(hwxGetIpmiDeviceSdrExtension("Uid", buffer.data()));
    EXPECT_TRUE(hwxGetIpmiDeviceSdrExtension("UID", buffer.data()));
    EXPECT_EQ(facade.lastRequest, bytesOf("02 09 00"));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), facade.extension);

    facade.extension.clear();
    EXPECT_FALSE(hwxGetIpmiDeviceSdrExtension("UID", buffer.data()));
    EXPECT_EQ(buffer[63], 63);
    EXPECT_FALSE(hwxGetGPIBitNumber(5, &bit, &polarity));
    EXPECT_THAT(std::pair(bit, polarity), Pair(0, 0));
}

TEST(SensorExtensions, TheLightIsTestedThroughIpmiUnlessTheConfigurationListsIt)
{
    RUN_IN_OWN_PROCESS();
    ExtendedFacade facade;
    facade.extension[42] = 0x04;
    EXPECT_FALSE(hwxIsUIDTestableDevice(9));
    theMachine().addDevice<ScriptedBmc>("/dev/ipmi0");
    EXPECT_TRUE(hwxIsUIDTestableDevice(9));
    configure("<SYSTEM><APPARATUS desc='uid light'/></SYSTEM>");
    EXPECT_FALSE(hwxIsUIDTestableDevice(9));
}

TEST(SensorExtensions, TheLightIsNotTestedInTheFactory)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("diagconfig.xml", "<config><factory/></config>");
    ExtendedFacade facade;
    facade.extension[42] = 0x04;
    theMachine().addDevice<ScriptedBmc>("/dev/ipmi0");
    EXPECT_FALSE(hwxIsUIDTestableDevice(9));
}

TEST(SystemConfiguration, ChoosesThisMachinesListByItsKey)
{
    configure("<SYSTEM key='0123' n='padded'/><SYSTEM key='3a0b' n='id'/><SYSTEM key='0000' n='defaults'/>"
              "<SYSTEM key='O&apos;Neil [R&amp;D]' n='product'/><SYSTEM n='keyless'/><SYSTEM key='' n='empty'/>");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"3A0B", "LS 240", "id"},
        {"0123", "LS 240", "none"},
        {nullptr, " o'neil [r&d] ", "product"},
        {nullptr, nullptr, "keyless"},
    };
    for (const auto& [board, product, list] : cases) {
        identifyMachine(board, nullptr, product);
        EXPECT_EQ(GetUnprobedDeviceXml().GetAttributeValue("n", "none"), list);
    }
    EXPECT_EQ(hwxGetUnprobedDeviceInfo(), "<SYSTEM n=\"keyless\"/>\n");
    EXPECT_EQ(hwxGetDefaultDeviceInfo(), "<SYSTEM key=\"0000\" n=\"defaults\"/>\n");
}

TEST(SystemConfiguration, FindsADeviceByExactlyItsName)
{
    identifyMachine("07A4h");
    configure(
        "<SYSTEM key='7A4'><APPARATUS name='FAN' type='KZT'/><APPARATUS name='Bay&apos;s [1]' type='ICH'/></SYSTEM>"
        "<SYSTEM key='0000'><APPARATUS name='Fan' type='CSB'/></SYSTEM>");
    EXPECT_THAT(hwxGetUnprobedDeviceInfo("fan"), HasSubstr("<APPARATUS name=\"FAN\" type=\"KZT\"/>"));
    EXPECT_THAT(hwxGetDefaultDeviceInfo("fan"), HasSubstr("type=\"CSB\""));
    EXPECT_EQ(hwxGetDefaultDeviceInfo("Bay's [1]"), "");
    EXPECT_TRUE(hwxGetDeviceStatus("Bay's [1]"));
    EXPECT_FALSE(hwxGetDeviceStatus("FAN' @type='KZT"));
    EXPECT_FALSE(hwxDoesUIDDeviceExist());
}

TEST(SystemConfiguration, PrefersThePlainFileToTheScrambledOne)
{
    EXPECT_TRUE(hwxGetSysConfXml().IsEmpty());
    EXPECT_EQ(hwxGetDefaultDeviceInfo(), "");

    const ScopedVariable key("VEX_SCRAMBLE_KEY", repeated("07", 67).c_str());
    ASSERT_TRUE(XmlObject("<scrambled/>").SaveToFile("sysconf.dat", true));
    EXPECT_EQ(hwxGetSysConfXml().GetTag(), "scrambled");
    configure("");
    EXPECT_EQ(hwxGetSysConfXml().GetTag(), "sysconf");

    configure("<SYSTEM>");
    EXPECT_THROW(hwxGetDeviceStatus("Fan"), std::runtime_error);
    EXPECT_FALSE(hwxDoesUIDDeviceExist());
}

TEST(SystemConfiguration, LumaSupportGoesByTheMachineIdAlone)
{
    configure(
        "<SYSTEM key='7A4'><APPARATUS type='luma' enable='4294967298'/><APPARATUS type='LUMA' enable='9'/></SYSTEM>"
        "<SYSTEM key='7A5'><APPARATUS type='LUMA' enable='yes'/></SYSTEM>"
        "<SYSTEM key='LS 240'><APPARATUS type='LUMA' enable='1'/></SYSTEM>");
    identifyMachine("07A4h");
    EXPECT_EQ(hwxGetSystemLumaSupport(), 2);
    identifyMachine("07A5h");
    EXPECT_THROW(hwxGetSystemLumaSupport(), std::invalid_argument);
    identifyMachine(nullptr, nullptr, "LS 240");
    EXPECT_EQ(hwxGetSystemLumaSupport(), 0);
}

} // namespace
