// Processors, caches, connectors and built-in devices.
#include "tests/vm/lhw/SmbiosDecoding.h"
#include "vm/lhw/SmbiosDecoders.h"

#include <random>

using namespace testing;
using namespace vex::test;

namespace {

// Builds hardware structures byte by byte, passes them to the decoders and compares the resulting
// XML report with expected text. The fixtures set fields by their offset from the start of the
// structure, whose first four bytes are the header. A changed copy then shows what one field, a
// shorter length or another version does to the report: decoded() gives the whole report as text,
// expectFields() tries byte patterns at one offset, and namesOf() shows where the list of
// properties stops. The tests that set translations or an error catalogue run in a process of
// their own.
SmbiosStructure processor()
{
    return SmbiosStructure(4, 0x28, 0x0400)
        .string(0x04, "Proc 1")
        .byte(0x06, 0xB3)
        .string(0x07, "Quillon")
        .dword(0x08, 0x0643)
        .dword(0x0C, 0xBFEBFBFF)
        .string(0x10, "Q4")
        .byte(0x11, 0x8C)
        .word(0x12, 200)
        .word(0x14, 4800)
        .word(0x16, 2400)
        .byte(0x18, 0x41)
        .word(0x1A, 0x0710)
        .word(0x1C, 0x0720)
        .word(0x1E, 0x073A)
        .string(0x20, "S1")
        .string(0x21, "A1")
        .string(0x22, "P1")
        .bytes(0x23, bytesOf("08 06 10 0400"));
}

TEST(SmbiosProcessor, IsDecoded)
{
    // The expected text opens with a line break because every reported line starts with one. The
    // voltage byte 0x8C has its top bit set, so its low seven bits count tenths of a volt: 12
    // gives 1.2 V. Bit 6 of the status byte 0x41 marks the socket as populated. The bytes from
    // 0x23 give 8 cores, 6 of them enabled, 16 threads and the characteristics word 0x0004, whose
    // bit 2 stands for 64-bit support.
    EXPECT_EQ(decoded(processor()), R"(
procInfo0400 | Processor Information - Type 4
socket | Socket | Proc 1
family | Family | Intel Xeon
manufacturer | Manufacturer | Quillon
processorVersion | Processor Version | Q4
cpuvoltage | Voltage | 1.2 V
externalClock | External Clock | 200 MHz
maximumSpeed | Maximum Speed | 4800 MHz
currentSpeed | Current Speed | 2400 MHz
socketPopulated | Socket Populated | true
cpuidStdLv1eax | cpuidStdLv1eax | 00000643
cpuidStdLv1edx | cpuidStdLv1edx | BFEBFBFF
l1cache | L1 Cache Handle | 0710h
l2cache | L2 Cache Handle | 0720h
l3cache | L3 Cache Handle | 073Ah
cpuSerialNumber | Processor Serial Number | S1
cpuAssetTag | Process Asset Tag | A1
cpuPartNumber | Processor Part Number | P1
cpuCoreCount | Processor Core Count | 8
cpuCoreEnabled | Processor Core Enabled | 6
cpuThreadCount | Processor Thread Count | 16
cpu64BitEnabled | Processor Characteristics | Yes)");

    // A row holds a property, the offset to overwrite and the bytes to put there in memory order,
    // so fbff is the word 0xFFFB, with only bit 2 clear. Without its top bit the voltage byte is a
    // set of flags: 05 sets two of them and reads as configurable, while 0a mixes a known flag
    // with an unlisted one and reads Unknown. With the top bit, ff means 127 tenths, or 12.7 V. A
    // cache handle of FFFF removes the property instead of printing it.
    expectFields(
        processor(),
        {
            {"family", 0x06, {{"01", "Other (01h)"}, {"02", "Unknown"}, {"14", "Other (14h)"}, {"fe", "Other (FEh)"}}},
            {"cpuvoltage", 0x11, {{"01", "5 V"}, {"02", "3.3 V"}, {"04", "2.9 V"}, {"05", "Configurable Voltage"}}},
            {"cpuvoltage", 0x11, {{"00", "Unknown"}, {"0a", "Unknown"}, {"40", "Unknown"}, {"ff", "12.7 V"}}},
            {"externalClock", 0x12, {{"0000", "Unknown"}}},
            {"socketPopulated", 0x18, {{"bf", "false"}}},
            {"l2cache", 0x1C, {{"ffff", "absent"}}},
            {"cpu64BitEnabled", 0x26, {{"fbff", "No"}}},
        });
}

TEST(SmbiosProcessor, GrowsWithItsLengthAndTheVersion)
{
    EXPECT_THAT(namesOf(processor().length(0x1A)), EndsWith("cpuidStdLv1edx"));
    // The three cache handles are reported together or not at all. A length of 0x1F cuts the last
    // one, at 0x1E, in half, and the first two vanish with it although they fit.
    EXPECT_THAT(namesOf(processor().length(0x1F)), EndsWith("cpuidStdLv1edx"));
    EXPECT_THAT(namesOf(processor().length(0x20)), EndsWith("l3cache"));
    // The strings at 0x20 to 0x22 form a group as well: without the part number's byte, the serial
    // number and asset tag are dropped too.
    EXPECT_THAT(namesOf(processor().length(0x22)), EndsWith("l3cache"));
    EXPECT_THAT(namesOf(processor().length(0x23)), EndsWith("cpuPartNumber"));
    EXPECT_THAT(namesOf(processor(), {2, 4}), EndsWith("cpuPartNumber"));
    EXPECT_THAT(namesOf(processor().length(0x24), {2, 5}), EndsWith("cpu64BitEnabled"));
    // The core fields start with version 2.5. Version 3.2 has them although its minor number is
    // below 5, so the minor number must not be compared alone.
    EXPECT_THAT(namesOf(processor(), {3, 2}), EndsWith("cpu64BitEnabled"));
}

TEST(SmbiosCache, IsDecoded)
{
    // The word 0x01A2 packs five settings: bits 0-2 hold the level less one (2 gives L3), bit 3 is
    // clear for not socketed, bits 5-6 hold the location (1, external), bit 7 is set for enabled
    // and bits 8-9 hold the mode (1, write back). In a size word the top bit selects units of 64
    // KB, so 0x8020 is 32 x 64 = 2048 KB and 0x8004 is 4 x 64 = 256 KB.
    const auto cache = SmbiosStructure(7, 0x13, 0x071A)
                           .string(0x04, "L3")
                           .word(0x05, 0x01A2)
                           .word(0x07, 0x8020)
                           .word(0x09, 0x8004)
                           .word(0x0B, 0x0060)
                           .word(0x0D, 0x0008)
                           .bytes(0x0F, bytesOf("0f 05 04 08"));
    EXPECT_EQ(decoded(cache), R"(
cacheInfo071A | Cache Information - Type 7
cpu2cachecrossreference | Cache Handle | 71A
socketDesignation | Socket Designation | L3
operationalMode | Operational Mode | Write Back | 1
enableBit | Enable Bit | Enabled | 1
location | Location | External | 1
socketed | Socketed | Not Socketed | 0
cacheLevel | Cache Level | L3
maxCacheSize | Maximum Cache Size | 2MB
installedCacheSize | Installed Cache Size | 256KB | 256
supportedSRAM | Supported SRAM | Synchronous Asynchronous
currentSRAM | Current SRAM | Burst
cacheSpeed | Cache Speed | 15 nanoseconds
errorCorrectionType | Error Correction Type | Single-bit ECC | 5
sysCacheType | System Cache Type | Data | 4
cacheAssociativity | Associativity | 16-way Set Associative | 8)");
    // Speed, error correction, type and associativity need the length to cover all four bytes;
    // leaving out only the last, at 0x12, removes the other three as well.
    EXPECT_THAT(namesOf(SmbiosStructure(cache).length(0x12)), EndsWith("currentSRAM"));

    // Megabytes are thousands of kilobytes here: 9e07 is 1950 KB and shows as 2.0MB, while 0082 is
    // 512 x 64 = 32768 KB and shows as 33MB. A plain zero means not installed, but zero with the
    // 64 KB bit set is printed as a size. For the SRAM types only the low seven bits count, so
    // 80ff (0xFF80) names none and 8100 (0x0081) names just Other.
    expectFields(
        cache,
        {
            {"operationalMode", 0x05, {{"00fe", "Varies with Memory Address | 2"}}},
            {"socketed", 0x05, {{"08", "Socketed | 1"}}},
            {"cacheLevel", 0x05, {{"ff", "L8"}}},
            {"maxCacheSize", 0x07, {{"0000", "0.0KB"}, {"e803", "1000KB"}, {"0004", "1.0MB"}, {"9e07", "2.0MB"}}},
            {"installedCacheSize",
             0x09,
             {{"0000", "Not Installed | 0"}, {"0080", "0.0KB | 0"}, {"0082", "33MB | 32768"}}},
            {"supportedSRAM", 0x0B, {{"80ff", "Not available"}, {"8100", "Other"}}},
            {"cacheSpeed", 0x0F, {{"00", "Unknown"}}},
            {"cacheAssociativity", 0x12, {{"09", "Undetermined | 9"}}},
        });

    // Seven characters are exactly enough for the largest size: 0x7FFF x 64 KB gives the six
    // characters of 2097MB plus the terminator. The low byte is passed first, so 0x00 and 0x02
    // make 0x0200, or 512 KB.
    char longest[7];
    EXPECT_STREQ(ConvertCacheSizeToString(0xFF, 0xFF, longest), "2097MB");
    EXPECT_STREQ(ConvertCacheSizeToString(0x00, 0x02, longest), "512KB");
}

TEST(SmbiosPort, IsDecoded)
{
    const auto port = SmbiosStructure(8, 0x09).string(0x04, "J20").string(0x06, "Rear").byte(0x08, 0x10);
    EXPECT_EQ(decoded(port), R"(
portInfo0000 | Port Connector Information - Type 8
internalReferenceDesignator | Internal Reference Designator | J20
externalReferenceDesignator | External Reference Designator | Rear
portType | Port Type | USB)");
    // The known codes are not contiguous: 22 falls in a gap, while a1 and ff beyond it have names
    // again.
    expectFields(port, {
                           {"portType",
                            0x08,
                            {{"00", "None"}, {"22", "Not available"}, {"a1", "8251 FIFO Compatible"}, {"ff", "Other"}}},
                       });
}

SmbiosStructure slot()
{
    // The last byte packs two numbers: 0x8D is 10001 101 in binary, so the upper five bits give
    // device 17 and the lower three function 5. The bus is the plain byte 0x87, or 135.
    return SmbiosStructure(9, 0x11, 0x0900)
        .string(0x04, "Slot 3")
        .bytes(0x05, bytesOf("a9 0d 04"))
        .word(0x09, 0x0102)
        .byte(0x0F, 0x87)
        .byte(0x10, 0x8D);
}

TEST(SmbiosSlot, IsDecoded)
{
    EXPECT_EQ(decoded(slot()), R"(
slotInfo0900 | System Slot - Type 9
slotDesignation | Slot Designation | Slot 3
slotType | Slot Type | PCI Express 8x
slotDataBusWidth | Slot Data Bus Width | 16x | 13
CurrentUsage | Current Usage | In Use | 4
SlotID | Slot ID | 258
PCIBus | PCI Bus | 135
PCIDev | PCI Device | 17
PCIFun | PCI Function | 5)");

    // The bus address is left out only when both of its bytes are FF. With one of them FF it is
    // still reported, as bus 255 or bus 0. An unlisted usage code such as 05 reports 0 as its
    // number, not the code itself.
    expectFields(
        slot(),
        {
            {"slotType",
             0x05,
             {{"14", "Not available"}, {"b0", "PCI Express Gen 2 16x"}, {"b1", "Slot type out of range: (177Xh)"}}},
            {"slotDataBusWidth", 0x06, {{"0e", "32x | 14"}, {"0f", "Undetermined | 15"}}},
            {"CurrentUsage", 0x07, {{"03", "Available | 3"}, {"05", "Unknown | 0"}}},
            {"PCIBus", 0x0F, {{"ffff", "absent"}, {"ff00", "255"}, {"00ff", "0"}}},
        });
}

TEST(SmbiosSlot, HasABusAddressOnlyWhenTheVersionAndItsLengthAllow)
{
    EXPECT_THAT(namesOf(slot(), {2, 5}), EndsWith("SlotID"));
    // The address takes the bytes 0x0F and 0x10, so a length of 0x10 leaves out the second one and
    // the whole address goes.
    EXPECT_THAT(namesOf(slot().length(0x10)), EndsWith("SlotID"));
    EXPECT_THAT(namesOf(slot(), {2, 6}), EndsWith("PCIFun"));
    EXPECT_THAT(namesOf(slot(), {3, 0}), EndsWith("PCIFun"));
}

TEST(SmbiosOnBoardDevices, AreListedAfterAnErrorForEachUnknownType)
{
    // Devices are pairs of a type byte and a string number. Nine bytes follow the header, so the
    // final 85 has no partner and must not be listed. The top bit of a type means enabled and the
    // other seven give the kind: 0x83 is an enabled device of kind 3, video.
    const auto devices =
        SmbiosStructure(10, 0x0D).bytes(0x04, bytesOf("83 00 8a 00 07 00 08 00 85")).string(0x05, "VGA");
    EXPECT_EQ(decoded(devices), R"(
onboardDevicesInfo0000 | OnBoard Devices Information - Type 10
deviceType | Device Type | Enabled, Video | 131
deviceDescription | Device Description | VGA
deviceType | Device Type | Enabled, invalid (0ah) | 138
deviceDescription | Device Description | Not available
deviceType | Device Type | Disabled, Sound | 7
deviceDescription | Device Description | Not available
deviceType | Device Type | Disabled, invalid (08h) | 8
deviceDescription | Device Description | Not available)");
    // Kind 0 has an empty name instead of being called invalid, hence the two blanks.
    EXPECT_EQ(valueOf(SmbiosStructure(10, 6).byte(0x04, 0x80), "deviceType"), "Enabled,  | 128");

    const XmlObject report = reportOf(devices);
    const std::vector<XmlObject*> errors = report.FindObjects("error");
    ASSERT_THAT(errors, SizeIs(2));
    EXPECT_EQ(errors[0]->GetAttributeValue("caption"), "Invalid SMBIOS record");
    // Six zeros are the code when no catalogue entry supplies one.
    EXPECT_EQ(errors[0]->GetAttributeValue("errorCode"), "000000");
    EXPECT_EQ(errors[0]->GetContent(), "record type: 10, device type: 0ah");
    EXPECT_EQ(errors[1]->GetContent(), "record type: 10, device type: 08h");
}

TEST(SmbiosOnBoardDevices, UseATranslatedDetailOnlyWhenItsConversionsFit)
{
    RUN_IN_OWN_PROCESS();
    const auto detailWith = [](const char* translation) {
        translateWith({{"record type: %d, device type: %02xh", translation}});
        return reportOf(SmbiosStructure(10, 6).byte(0x04, 0x0A)).GetXpathValue("error");
    };
    EXPECT_EQ(detailWith("Satz %d, Art %02xh"), "Satz 10, Art 0ah");
    // Both arguments are integers, so %s would take a number for a pointer and %n would write to
    // memory. Such a translation is dropped and the English text used.
    EXPECT_EQ(detailWith("Satz %s, Art %n"), "record type: 10, device type: 0ah");
}

TEST(SmbiosOnBoardDevices, TakeTheErrorCodeFromTheCatalog)
{
    RUN_IN_OWN_PROCESS();
    // The error element refers to its message by name, and that message has the same text as the
    // caption of the reported error. Its code then takes the place of the six zeros.
    theMachine().writeFile("smbios.err.xml", R"(<errors>
        <message name="M">Invalid SMBIOS record</message>
        <repair name="R">Update the firmware</repair>
        <device class="SMBIOS"><test name="GetSMBIOS"><error message="M" repair="R" code="012345"/></test></device>
    </errors>)");
    translateWith({});
    EXPECT_EQ(reportOf(SmbiosStructure(10, 6).byte(0x04, 0x0A)).GetXpathValue("error/@errorCode"), "012345");
}

TEST(SmbiosPointingDevice, IsDecoded)
{
    const auto device = SmbiosStructure(21, 0x07).bytes(0x04, bytesOf("03 04 0c"));
    EXPECT_EQ(decoded(device), R"(
builtInPointingDevice0000 | Built-in Pointing Device - Type 21
pointingDeviceType | Pointing Device Type | Mouse | 3
pointingDeviceInterfaceType | Pointing Device Interface Type | PS/2 | 4
pointingDeviceButtons | Pointing Device Button Count | 000Ch)");
    // The interface codes have two separate ranges: 09 lies just past the first, a2 ends the
    // second and a3 lies just past that.
    expectFields(device, {
                             {"pointingDeviceType", 0x04, {{"09", "Optical Sensor | 9"}, {"0a", "Undetermined | 10"}}},
                             {"pointingDeviceInterfaceType",
                              0x05,
                              {{"00", "Not available | 0"},
                               {"09", "Undetermined | 9"},
                               {"a2", "USB | 162"},
                               {"a3", "Undetermined | 163"}}},
                         });
}

TEST(SmbiosBattery, IsDecoded)
{
    const auto battery = SmbiosStructure(22, 0x1A)
                             .string(0x04, "Bay")
                             .string(0x05, "Acme")
                             .string(0x06, "2030")
                             .string(0x07, "S1")
                             .string(0x08, "B1")
                             .byte(0x09, 6)
                             .word(0x0A, 0x1B58)
                             .word(0x0C, 0x2A30)
                             .string(0x0E, "3.1")
                             .byte(0x0F, 0xFF)
                             .word(0x10, 0x00AB)
                             .word(0x12, 0x2C61)
                             .string(0x14, "LION")
                             .byte(0x15, 10)
                             .dword(0x16, 0x12345678);
    // The reported capacity is already multiplied: 0x1B58 is 7000, times 10 is 70000, or 11170h.
    // Four hex digits are a minimum width, so the fifth is kept. A maximum error of FF is printed
    // as 255 percent, with no special meaning.
    EXPECT_EQ(decoded(battery), R"(
portableBattery0000 | Portable Battery - Type 22
batteryLocation | Battery Location | Bay
batteryManufacturer | Battery Manufacturer | Acme
batteryMfgDate | Portable Manufacture Date | 2030
batterySerialNo | Portable Serial Number | S1
batteryDevName | Portable Device Name | B1
deviceChemistry | Portable Device Chemistry | Lithium-ion | 6
designCapacity | Design Capacity (mWatt-hours) | 11170h
designVoltage | Design Voltage (mVolts) | 2A30h
sbdsVersion | SBDS Version Number | 3.1
batteryDataMaxError | Maximum Error in Watt-hour Data | 255 percent
sbdsSerialNo | SBDS Serial Number | 00ABh
sbdsMfgDate | SBDS Manufacture Date | 2C61h
sbdsDevChemistry | SBDS Device Chemistry | LION
designCapacityMultiplier | Design Capacity Multiplier | 000Ah
oemSpecific | OEM Specific Information | 12345678h)");

    // A multiplier of zero within the length is applied and gives zero. In the next check the
    // length ends before the multiplier, and the capacity stays as stored.
    EXPECT_EQ(valueOf(SmbiosStructure(battery).byte(0x15, 0).length(0x16), "designCapacity"), "0000h");
    EXPECT_EQ(valueOf(SmbiosStructure(battery).length(0x15), "designCapacity"), "1B58h");
    // A word beyond the length reads as zero, and its property is still listed.
    EXPECT_EQ(valueOf(SmbiosStructure(battery).length(0x10), "sbdsSerialNo"), "0000h");
}

// Memory structures and built-in devices, however short, read nothing past their length as a field. None reads
// beyond 1Fh, and the on-board devices go on as far as the length.
TEST(SmbiosDevicesAndMemory, AreReadOnlyWithinTheirLength)
{
    // The generator keeps its default seed, so every run tries the same bytes and a failure can be
    // repeated.
    std::minstd_rand random;
    for (const std::uint8_t type : {10, 16, 17, 18, 19, 20, 21, 22, 33}) {
        // Four is the bare header, which leaves no field bytes at all.
        for (unsigned length = 4; length <= 0x40; ++length) {
            std::string fields(length - 4, '\0');
            std::ranges::generate(fields, [&] { return static_cast<char>(random()); });
            auto structure = SmbiosStructure(type, static_cast<std::uint8_t>(length)).bytes(0x04, fields);

            // A string of blanks reads like none, so it can only show through a field that reaches into it.
            const std::string bare = reportOf(structure).GetXmlString();
            // The blanks follow the structure directly. Even at length 4, 32 of them reach offset
            // 0x23, past the last fixed field, so a read beyond the length would meet 0x20 bytes
            // and change the report. The unary plus prints the type as a number, not as a
            // character.
            ASSERT_EQ(reportOf(structure.string(std::string(32, ' '))).GetXmlString(), bare)
                << "type " << +type << ", length " << length;
        }
    }
}

} // namespace
