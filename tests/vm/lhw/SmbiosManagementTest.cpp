// Probes, cooling, the event log, system controls and management devices.
#include "tests/vm/lhw/SmbiosDecoding.h"
#include "vm/lhw/SmbiosDecoders.h"

using namespace testing;
using namespace vex::test;

namespace {

SmbiosStructure probe(std::uint8_t type)
{
    return SmbiosStructure(type, 0x16, 0x002A)
        .string(0x04, "Rail 1")
        .bytes(0x05, bytesOf("63 e02e ceff 0a00 0080 ff7f 00800000 e40c"));
}

SmbiosStructure coolingDevice(std::uint8_t typeAndStatus)
{
    return SmbiosStructure(27, 0x0E).bytes(0x04, bytesOf("2a1c 00 02 78563412 b80b")).byte(0x06, typeAndStatus);
}

// What a structure adds to a report, in order: an error as its detail, anything else as its tag.
std::vector<std::string> additionsOf(const std::string& structure)
{
    const XmlObject report = reportOf(structure);
    std::vector<std::string> additions;
    for (XmlObject child : report.GetObjects())
        additions.push_back(child.GetTag() == "error" ? child.GetContent() : child.GetTag());
    return additions;
}

TEST(SmbiosProbe, IsDecodedInTheUnitsOfItsKind)
{
    EXPECT_EQ(decoded(probe(26)) + decoded(probe(28)) + decoded(probe(29)), R"(
voltageProbe002A | Voltage Probe - Type 26
probeDescription | Probe Description | Rail 1
probeLocationAndStatus | Probe Location and Status | Location: Processor, Status: OK | 99
probeMaximumValue | Maximum Level (millivolts) | 2EE0h
probeMinimumValue | Minimum Level (millivolts) | FFCEh
probeResolution | Resolution (tenths of millivolts) | 000Ah
probeTolerance | Tolerance (plus/minus millivolts) | Unknown
probeAccuracy | Accuracy (plus/minus 1/100th of a percent) | 7FFFh
oemSpecific | OEM Specific Information | 00008000h
probeNominalValue | Nominal Value (millivolts) | 0CE4h
temperatureProbe002A | Temperature Probe - Type 28
probeDescription | Probe Description | Rail 1
probeLocationAndStatus | Probe Location and Status | Location: Processor, Status: OK | 99
probeMaximumValue | Maximum Temperature (1/10th degrees C) | 2EE0h
probeMinimumValue | Minimum Temperature (1/10th degrees C) | FFCEh
probeResolution | Resolution (1/1000th degrees C) | 000Ah
probeTolerance | Tolerance (plus/minus 1/10th degrees C) | Unknown
probeAccuracy | Accuracy (plus/minus 1/100th degrees C) | 7FFFh
oemSpecific | OEM Specific Information | 00008000h
probeNominalValue | Nominal Value (1/10th degrees C) | 0CE4h
currentProbe002A | Electrical Current Probe - Type 29
probeDescription | Probe Description | Rail 1
probeLocationAndStatus | Probe Location and Status | Location: Processor, Status: OK | 99
probeMaximumValue | Maximum Level (milliamps) | 2EE0h
probeMinimumValue | Minimum Level (milliamps) | FFCEh
probeResolution | Resolution (tenths of milliamps) | 000Ah
probeTolerance | Tolerance (plus/minus milliamps) | Unknown
probeAccuracy | Accuracy (plus/minus 1/100th of a percent) | 7FFFh
oemSpecific | OEM Specific Information | 00008000h
probeNominalValue | Nominal Value (milliamps) | 0CE4h)");

    EXPECT_EQ(valueOf(probe(26).length(0x14), "probeNominalValue"), "absent");
    EXPECT_EQ(valueOf(probe(26).length(0x15), "probeNominalValue"), "00E4h");
}

TEST(SmbiosProbe, KnowsMoreLocationsWhenItMeasuresTemperature)
{
    const auto placeOf = [](std::uint8_t type, std::uint8_t field) {
        return valueOf(probe(type).byte(0x05, field), "probeLocationAndStatus");
    };
    EXPECT_EQ(placeOf(26, 0x00), "Location: , Status:  | 0");
    EXPECT_EQ(placeOf(26, 0xCB), "Location: Add-in Card, Status: Non-recoverable | 203");
    EXPECT_EQ(placeOf(26, 0xEC), "Location: invalid (0ch), Status: invalid (07h) | 236");
    EXPECT_EQ(placeOf(29, 0x6C), "Location: invalid (0ch), Status: OK | 108");
    EXPECT_EQ(placeOf(28, 0x6C), "Location: Front Panel Board, Status: OK | 108");
    EXPECT_EQ(placeOf(28, 0x8F), "Location: Drive Back Plane, Status: Non-critical | 143");
    EXPECT_EQ(placeOf(28, 0x70), "Location: invalid (10h), Status: OK | 112");
}

TEST(SmbiosProbe, KeepsTheSharedListsInTheLanguageOfTheFirstDecoding)
{
    RUN_IN_OWN_PROCESS();
    // A cooling device has no location, and fixes those too.
    translateWith({{"Processor", "Prozessor"}, {"OK", "gut"}});
    reportOf(coolingDevice(0x63));

    translateWith({{"Processor", "CPU"}, {"OK", "bestens"}, {"Location: ", "Ort: "}, {"Fan", "Gebläse"}});
    EXPECT_EQ(valueOf(probe(26), "probeLocationAndStatus"), "Ort: Prozessor, Status: gut | 99");
    EXPECT_EQ(valueOf(probe(28), "probeLocationAndStatus"), "Ort: CPU, Status: gut | 99");
    EXPECT_EQ(valueOf(coolingDevice(0x63), "devTypeAndStatus"), "Device Type: Gebläse, Status: gut | 99");
}

TEST(SmbiosCoolingDevice, IsDecoded)
{
    const auto fan = coolingDevice(0x63);
    EXPECT_EQ(decoded(fan), R"(
coolingDevice0000 | Cooling Device - Type 27
tempProbeHandle | Temperature Probe Handle | 1C2Ah
devTypeAndStatus | Cooling Device Type and Status | Device Type: Fan, Status: OK | 99
coolingUnitGroup | Cooling Unit Group | 0002h
oemSpecific | OEM Specific Information | 12345678h
coolingNominalSpeed | Cooling Device Nominal Speed (RPM) | 0BB8h)");
    expectFields(fan, {
                          {"devTypeAndStatus",
                           0x06,
                           {{"0c", "Device Type: , Status:  | 12"},
                            {"b0", "Device Type: Active Cooling, Status: Critical | 176"},
                            {"ff", "Device Type: invalid (1fh), Status: invalid (07h) | 255"}}},
                          {"coolingNominalSpeed", 0x0C, {{"0080", "Unknown"}}},
                      });
    EXPECT_EQ(valueOf(coolingDevice(0x63).length(0x0C), "coolingNominalSpeed"), "absent");
    EXPECT_EQ(debugOutputOf([&] { reportOf(coolingDevice(0xAC)); }),
              "Cooling Device Type: 0c\nCooling Device Status: 05\n");
}

TEST(SmbiosCoolingDevice, ComesAfterAnErrorForEachCodeBeyondItsList)
{
    EXPECT_THAT(additionsOf(coolingDevice(0x0C)), ElementsAre("structure"));
    EXPECT_THAT(additionsOf(coolingDevice(0x71)), ElementsAre("record type: 27, device type: 11h", "structure"));
    EXPECT_THAT(additionsOf(coolingDevice(0xFF)),
                ElementsAre("record type: 27, device type: 1fh", "record type: 27, status: 07h", "structure"));
}

TEST(SmbiosCoolingDevice, UsesATranslatedDetailOnlyWhenItsConversionsFit)
{
    RUN_IN_OWN_PROCESS();
    const auto additionsWith = [](const char* translation) {
        translateWith(
            {{"record type: %d, device type: %02xh", translation}, {"record type: %d, status: %02xh", translation}});
        return additionsOf(coolingDevice(0xFF));
    };
    EXPECT_THAT(additionsWith("Satz %d: %02xh"), ElementsAre("Satz 27: 1fh", "Satz 27: 07h", "structure"));
    EXPECT_THAT(additionsWith("Satz %s: %n"),
                ElementsAre("record type: 27, device type: 1fh", "record type: 27, status: 07h", "structure"));
}

TEST(SmbiosEventLog, IsDecoded)
{
    const auto log =
        SmbiosStructure(15, 0x1D).bytes(0x04, bytesOf("0010 0201 1001 04 03 78563412 0000f0ff 01 02 03 0104ee 1706ee"));
    EXPECT_EQ(decoded(log), R"(
systemEventLog0000 | System Event Log - Type 15
logAreaLength | Log Area Length | 1000h
logHdrStartOffset | Log Header Start Offset | 0102h
logDataStartOffset | Log Data Start Offset | 0110h
logAccessMethod | Log Access Method | 0004h
logStatus | Log Status | 0003h
logChangeToken | Log Change Token | 12345678h
logAccessMethodAddr | Log Access Method Address | FFF00000h
logHdrFormat | Log Header Format | 0001h
logType | Log Type | Single-bit ECC Memory Error | 1
logDataFormatType | Log Variable Data Format Type | 0004h
logType | Log Type | System Boot | 23
logDataFormatType | Log Variable Data Format Type | 0006h)");
    expectFields(log, {
                          {"logType",
                           0x17,
                           {{"00", "Not available | 0"},
                            {"0f", "Not available | 15"},
                            {"18", "Unused Type | 24"},
                            {"7f", "Unused Type | 127"},
                            {"80", "OEM Type | 128"},
                            {"fe", "OEM Type | 254"},
                            {"ff", "End of Log | 255"}}},
                      });
}

TEST(SmbiosEventLog, ListsOnlyTheDescriptorsThatItCountsAndHolds)
{
    struct Case {
        std::uint8_t length, count, descriptorSize;
        std::size_t listed;
    };
    for (const Case& given : {Case{0x1B, 0, 2, 0},
                              {0x1B, 1, 2, 1},
                              {0x1B, 255, 2, 2},
                              {0x1A, 2, 2, 1},
                              {0x1E, 2, 4, 1},
                              {0x19, 3, 0, 3},
                              {0x18, 3, 0, 0},
                              {0x1A, 3, 1, 2}}) {
        const auto log = SmbiosStructure(15, given.length).byte(0x15, given.count).byte(0x16, given.descriptorSize);
        EXPECT_THAT(reportOf(log).FindMatchingObjects("structure/property", "@name='logType'"), SizeIs(given.listed))
            << +given.count << " of " << +given.descriptorSize << " bytes in a length of " << +given.length;
    }
}

TEST(SmbiosSystemReset, IsDecoded)
{
    const auto reset = SmbiosStructure(23, 0x0D).bytes(0x04, bytesOf("23 ffff 0301 0a02 0503"));
    EXPECT_EQ(decoded(reset), R"(
autoSystemReset0000 | Automatic System Reset - Type 23
resetCapabilities | Reset Capabilities | System Reset Enabled, Boot Option: Operating System, )"
                              R"(Boot Option on Limit: Unknown, Watchdog Timer Present | 35
resetCount | Reset Count | FFFFh
resetLimit | Reset Limit | 0103h
resetTimerInterval | Reset Timer Interval | 020Ah
resetTimeout | Reset Timeout | 0305h)");
    EXPECT_EQ(valueOf(SmbiosStructure(reset).byte(0x04, 0xDC), "resetCapabilities"),
              "System Reset Disabled, Boot Option: System Utilities, Boot Option on Limit: Do Not Reboot, "
              "Watchdog Timer Not Present | 220");
}

TEST(SmbiosHardwareSecurity, IsDecoded)
{
    EXPECT_EQ(decoded(SmbiosStructure(24, 5).byte(0x04, 0xE4)),
              "\nhardwareSecurity0000 | Hardware Security - Type 24\n"
              "hardwareSecuritySettings | Hardware Security Settings | Front Panel Reset Status: Disabled, "
              "Administrator Password Status: Enabled, Keyboard Password Status: Not Implemented, "
              "Power-on Password Status: Unknown | 228");
}

TEST(SmbiosPowerControls, AreDecodedWithoutCheckingTheDigits)
{
    EXPECT_EQ(decoded(SmbiosStructure(25, 9).bytes(0x04, bytesOf("12 31 1a ff 09"))), R"(
systemPowerControls0000 | System Power Controls - Type 25
nextScheduledPowerOn | Next Scheduled Power-on Month, Day, Hour, Minute, Second | 12/31/1:/??)"
                                                                                      "/09");
    EXPECT_EQ(BcdToAscii(0x42, '-') + BcdToAscii(0x07, 0), "42-07");
}

TEST(SmbiosRemoteAccess, IsDecoded)
{
    const auto access = SmbiosStructure(30, 6).string(0x04, "Quillon").byte(0x05, 0x01);
    EXPECT_EQ(decoded(access), R"(
outOfBandRemoteAccess0000 | Out-of-band Remote Access - Type 30
remoteAccessMfg | Remote Access Facility Manufacturer | Quillon
remoteAccessConnections | Remote Access Connections | Inbound Connection: Enabled, Outbound Connection: Disabled | 1)");
    EXPECT_EQ(valueOf(SmbiosStructure(access).byte(0x05, 0xFE), "remoteAccessConnections"),
              "Inbound Connection: Disabled, Outbound Connection: Enabled | 254");
}

TEST(SmbiosManagementDevice, IsDecodedWithItsComponent)
{
    const auto device = SmbiosStructure(34, 0x0B).string(0x04, "Monitor").bytes(0x05, bytesOf("0d e0020001 05"));
    const auto component = SmbiosStructure(35, 0x0B).string(0x04, "Inlet").bytes(0x05, bytesOf("0122 021c ffff"));
    EXPECT_EQ(decoded(device) + decoded(component), R"(
managementDevice0000 | Management Device - Type 34
mgmtDeviceDescription | Management Device Description | Monitor
mgmtDeviceType | Management Device Type | Holtek HT82h791 | 13
mgmtDeviceAddress | Management Device Address | 010002E0h
mgmtDeviceAddressType | Management Device Address Type | SM Bus | 5
mgmtDeviceComponent0000 | Management Device Component - Type 35
mgmtDevComponentDescription | Management Device Component Description | Inlet
mgmtDeviceHandle | Management Device Handle | 2201h
mgmtDevComponentHandle | Management Device Component Handle | 1C02h
mgmtDevThresholdHandle | Management Device Threshold Handle | FFFFh)");
    expectFields(device, {
                             {"mgmtDeviceType", 0x05, {{"00", "Not available | 0"}, {"0e", "Undetermined | 14"}}},
                             {"mgmtDeviceAddressType", 0x0A, {{"06", "Undetermined | 6"}}},
                         });
}

TEST(SmbiosManagementDevice, NeverTranslatesTheNameOfAChip)
{
    RUN_IN_OWN_PROCESS();
    translateWith({{"Other", "Andere"}, {"Maxim 1617", "x"}});
    expectFields(SmbiosStructure(34, 0x0B),
                 {{"mgmtDeviceType", 0x05, {{"01", "Andere | 1"}, {"0a", "Maxim 1617 | 10"}}}});
}

TEST(SmbiosIpmiDevice, IsDecoded)
{
    const auto device = SmbiosStructure(38, 0x12, 0x0026).bytes(0x04, bytesOf("01 1a 20 0b a30c000001000000 4a 0a"));
    EXPECT_EQ(decoded(device), R"(
SMBSTRUCT0026 | IPMI Device Information - Type 38
InterfaceType | Interface Type | KCS: Keyboard Controller Style
IPMISpecRev | IPMI Specification Version | 1.10
I2CSlaveAddr | I2C Slave Address | 20h
NVStorageDevAddr | NV Storage Device Address | 0Bh
BaseAddress | Base Address | 0000000100000CA3h
BaseAddressMapping | Base Address Mapping | IO
RegisterSpacing | Register Spacing | 32-bit Boundaries
IntrPolarity | Interrupt Polarity | Active High
IntrTrigMode | Interrupt Trigger Mode | Edge
IntNumber | Interrupt Number | 10)");
    expectFields(
        device,
        {
            {"InterfaceType", 0x04, {{"00", "Unknown"}, {"04", "SSIF: SMBus System Interface"}, {"05", "Unspecified"}}},
            {"NVStorageDevAddr", 0x07, {{"ff", "Unavailable"}}},
            {"BaseAddressMapping", 0x08, {{"a2", "Memory"}}},
            {"RegisterSpacing", 0x10, {{"3f", "Successive Byte Boundaries"}, {"c0", "Reserved"}}},
            {"IntrPolarity", 0x10, {{"09", "Active Low"}, {"f7", "absent"}}},
            {"IntrTrigMode", 0x10, {{"09", "Level"}, {"f7", "absent"}}},
            {"IntNumber", 0x10, {{"000b", "11"}, {"0800", "Unspecified"}}},
        });
}

} // namespace
