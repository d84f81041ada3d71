// The OEM strings and the OEM structure types.
#include "tests/vm/lhw/SmbiosDecoding.h"

#include <numeric>
#include <random>

using namespace testing;
using namespace vex::test;

namespace {

// A structure that holds exactly these bytes after its header.
SmbiosStructure oem(std::uint8_t type, std::string_view hexDigits)
{
    // Blanks only group the digits and add no byte: "07 01 02 03 04 05" gives six fields and so a
    // length of 10. The length must fit in one byte, which leaves room for at most 251 field
    // bytes. The fixed handle 0x01A3 returns in the reports as the suffix 01A3 of names, as 419 or
    // as 01A3h.
    const std::string fields = bytesOf(hexDigits);
    return SmbiosStructure(type, static_cast<std::uint8_t>(4 + fields.size()), 0x01A3).bytes(0x04, fields);
}

// The values of all its properties, with a blank between them.
std::string valuesOf(const std::string& structure)
{
    // Takes just the value attributes, in report order. A value may hold blanks itself, so the
    // joined text is good for comparing but not for splitting.
    const XmlObject report = reportOf(structure);
    std::string values;
    for (const XmlObject* property : report.FindMatchingObjects("structure/property", ""))
        values += (values.empty() ? "" : " ") + property->GetAttributeValue("value");
    return values;
}

TEST(SmbiosProductId, IsTheOnlyOemString)
{
    EXPECT_EQ(decoded(oem(11, "01").string("QX-4711")), R"(
productID01A3 | Product ID Information - Type 11
productID | Product ID | QX-4711)");
    // With the byte at 0x04 set to 1 but no string behind it, the property stays and reads Not
    // available. With 0 or 2 there, the whole structure is left out.
    EXPECT_EQ(valuesOf(oem(11, "01")), "Not available");
    EXPECT_EQ(decoded(oem(11, "00").string("A")), "");
    EXPECT_EQ(decoded(oem(11, "02").string("A").string("B")), "");
}

TEST(SmbiosServerSystemId, IsAWindowOfItsStringHoweverShortThatIs)
{
    // The window covers the characters at index 5 to 15, eleven at most, so 20 characters shrink
    // to 56789ABCDEF.
    EXPECT_EQ(decoded(oem(195, "02").string("other").string("0123456789ABCDEFGHIJ")), R"(
ServerSystemID01A3 | Server System ID - Type 195
ServerSystemID | Server System ID | 56789ABCDEF)");
    // Six characters leave one inside the window. Five end exactly where it begins, so nothing is
    // left and the value counts as missing.
    EXPECT_EQ(valuesOf(oem(195, "01").string("012345")), "5");
    EXPECT_EQ(valuesOf(oem(195, "01").string("01234")), "Not available");
    EXPECT_EQ(valuesOf(oem(195, "01").string("0123")), "Not available");
    EXPECT_EQ(valuesOf(oem(195, "00").string("0123456789")), "Not available");
}

TEST(SmbiosOemSystem, HasADisplay)
{
    // 0x35 is 0 011 010 1 from bit 7 down: no alert suppression, revision 3, type 2, display
    // present.
    EXPECT_EQ(decoded(oem(196, "35")), R"(
VantorSystemInformation01A3 | System Information - Type 196
LcdPresent | LCD Present Flag | LCD present
LCDType | LCD Type | 2x20 LCD | 2
LcdRevision | LCD Revision | 3
LcdAlertSuppression | LCD Alert Suppression | LCD Suppression not supported)");
    // 0xFE is 1 111 111 0, the opposite of the first case in bits 0 and 7, with the highest type
    // and revision that three bits can hold.
    EXPECT_EQ(valuesOf(oem(196, "fe")),
              "LCD not present or not supported Reserved LCD type 7 LCD Alert Suppression support");
    EXPECT_EQ(valueOf(oem(196, "06"), "LCDType"), "Reserved LCD type | 3");
}

TEST(SmbiosOemSystem, HasAManagementAgent)
{
    // Bits 0 to 4 of 0xF5 are 1, 0, 1, 0, 1 and give the five answers in that order. The words are
    // little-endian: 0a01 is 0x010A or 266, and 3c02 is 0x023C or 572.
    auto agent = oem(198, "f5 ff 0a01 3c02 04");
    EXPECT_EQ(decoded(agent), R"(
VantorManagementAgentInformation01A3 | Management Agent Information - Type 198
PowerOnPasswordSupported | Power On Password Supported | Yes
NetworkServerModeSupported | Network Server Mode Supported | No
FloppyBootDisableSupported | Floppy Boot Disable Supported | Yes
ScreenBlankSupported | Screen Blank Supported | No
KeyboardLockSupported | Keyboard Lock Supported | Yes
ECCErrorThreshold | ECC Error Threshold | 266
ECCWarrantyThresholdInterval | ECC Error Threshold Interval in minutes | 572
SystemType | System Type | Portable | 4)");
    // The setters change the structure itself, so each check builds on the ones before it. Bits 0
    // to 4 of 0xE6 are 0, 1, 1, 0, 0; the set bits above them have no effect.
    EXPECT_THAT(valuesOf(agent.byte(0x04, 0xE6)), StartsWith("No Yes Yes No No "));
    EXPECT_EQ(valueOf(agent.byte(0x0A, 5), "SystemType"), "Reserved");
    // A length of 0x0A ends just ahead of the type byte, so the 5 stored there must no longer be
    // seen.
    EXPECT_EQ(valueOf(agent.length(0x0A), "SystemType"), "Server");
}

TEST(SmbiosOemSystem, HasAPlaceInARackAHoodAndAPowerBudget)
{
    // The number bytes refer to the strings in the order they are added: 02 is R1, 01 is E7, 04 is
    // M9 and 03 is Bay 3.
    const auto rack = oem(204, "02 01 04 03 10 02").string("E7").string("R1").string("Bay 3").string("M9");
    // From bit 31 down: 1, 1100101, 1100, 11111, 10111, 111011, 1101.
    const auto hood = oem(207, "03 bddfcfe5");
    // The hood bytes form the little-endian word 0xE5CFDFBD. Its lowest four bits count in steps
    // of two seconds, so 1101, or 13, is shown as 26.
    EXPECT_EQ(decoded(rack) + decoded(hood) + decoded(oem(210, "f000 0100 3412 ffff")), R"(
SystemRackLocator01A3 | System Rack Locator - Type 204
SystemRackLocatorHandle | System Rack Locator Handle | 419
RackName | Rack Name | R1
EnclosureName | Enclosure Name | E7
EnclosureModel | Enclosure Model | M9
EnclosureSystemBay | Enclosure System Bay | Bay 3
EnclosureSystemBayQuantity | Enclosure System Bay Quantity | 16
EnclosureSystemBaysConsumedBySystem | Enclosure System Bays Consumed By System | 2
VantorHoodSensorExtensions20701A3 | Hood Sensor Extensions - Type 207
HOODsensorstatus | Hood Sensor Status | Setup Password | 3
hood_year | Year | 101
hood_month | Month | 12
hood_day | Day | 31
hood_hour | Hour | 23
hood_minute | Minute | 59
hood_second | Second | 26
ZQXPowerConsumption21001A3 | Power Consumption - Type 210
Power usage | Power usage | 00F0h
Power Usage Low Pstate | Power usage low P-state | 0001h
Power Usage High PROCHOT | Power usage high PROCHOT P-state | 1234h
Power Usage Low PROCHOT | Power usage low PROCHOT P-state | FFFFh)");
    // With all bits set, each part of the time is shown as stored, even month 15 or hour 31;
    // nothing is checked against the calendar.
    EXPECT_EQ(valuesOf(oem(207, "05 ffffffff")), "Undetermined 127 15 31 31 63 30");
}

TEST(SmbiosOemProcessor, IsDecoded)
{
    // The word ahead of 5a in type 211 and the first byte of type 215 do not appear in the report.
    // A slot of 0xFE is still a number, while 0xFF means not used.
    EXPECT_EQ(decoded(oem(197, "0004 06 01 fe ff")) + decoded(oem(211, "ffff 5a")) + decoded(oem(215, "01 ff")), R"(
VantorProcessorInformation01A3 | Processor Information - Type 197
VantorProcessorInformationHandle | Processor Information Handle | 01A3h
VantorProcessorInformationType4Handle | Processor Information Type 4 Handle | 0400h
VantorProcessorAPICId | Processor Information APIC ID | 6
VantorProcessorOEMStatus | Processor Information OEM Status | Bootstrap Processor | 1
VantorProcessorPhysicalSlotDesignator | Processor Information Physical Slot Designator | 254
VantorProcessorPhysicalSocketDesignator | Processor Information Physical Socket Designator | Not Used
ProcessorTcontrolInfo21101A3 | Processor TControl Information - Type 211
tcontrolvalue | Processor TControl Value | 90
zqShaftReplacementInfo21501A3 | Shaft Replacement Information - Type 215
ECC Warranty Threshold Count for Errors L1&L2 cache | ECC Warranty Threshold for Errors in L1/L2 cache per hr. | 255)");
    // Slot and socket swap roles here, to show that both treat 0xFF as not used and other values,
    // 0 included, as numbers.
    EXPECT_EQ(valuesOf(oem(197, "0004 06 02 ff 00")), "01A3h 0400h 6 Undetermined Not Used 0");
    EXPECT_EQ(valueOf(oem(211, "ffff 00"), "tcontrolvalue"), "No Information Available | 0");
}

TEST(SmbiosOemProcessor, CountsMicrocodePatchesByTheLength)
{
    // Two records of 12 bytes follow the header, with no count field among them, so the reported
    // number has to come from the length of 28.
    auto patches = oem(199, "2a000000 11200306 d7060201  2b000000 12200407 d8060302");
    EXPECT_EQ(valuesOf(patches), "2 0000002Ah 06032011h 010206D7h 0000002Bh 07042012h 020306D8h");
    // A length of 14 cuts the record after two of the four CPUID bytes, d7 06. It is still
    // counted, and the lost upper half reads as zero instead of 0201. One byte less and no record
    // is counted.
    EXPECT_EQ(decoded(patches.length(14)), R"(
CPUMicrocodePatchSupport01A3 | CPU Microcode Patch Support - Type 199
NumberOfPatches | Number of Patches | 1
PatchID | Patch ID | 0000002Ah
PatchDate | Patch Date | 06032011h
PatchCPUID | Patch CPUID | 000006D7h)");
    EXPECT_EQ(valuesOf(patches.length(13)), "0");
}

TEST(SmbiosOemProcessor, ListsTheDiodeOffsetsThatAreNotZero)
{
    // Of each byte pair the second counts, and its low six bits are the amount. 0xC0 and 0x00 have
    // amount zero and are skipped, yet they take up processor numbers 1 and 3. 0x43 has the top
    // bits 01 and adds 3; 0xBF has 10 and subtracts 63. The last byte has no partner and yields
    // nothing.
    EXPECT_EQ(decoded(oem(217, "ffc0 0043 ff00 00bf ff")), R"(
ZQXProcessorDiodeOffset21701A3 | ZQX Processor Diode - Type 217
ProcessorNumDiode | Processor Number | 2
diodeoffset | Add Diode Offset Value | 3
ProcessorNumDiode | Processor Number | 4
diodeoffset | Subtract Diode Offset Value | 63)");
}

TEST(SmbiosOemProcessor, ListsOnlyTheLogicalProcessorsThatItCountsAndHolds)
{
    // After the count come records of five bytes: one for the APIC ID, two for the handle, and one
    // each for core and thread. The second record lies beyond the count of 1.
    auto mapping = oem(220, "01  20 c501 02 01  21 c601 03 04");
    EXPECT_EQ(decoded(mapping), R"(
ZQXSMBIOSLogicalProcessorMapping22001A3 | SMBIOS Logical Processor Mapping - Type 220
SMBIOS220numberoflogicalprocessors | Number of Logical Processors | 1
SMBIOS220apicid | APIC ID | 32
SMBIOS220_197handle | Type 197 Handle | 01C5h
SMBIOS220core | Logical Core Number | 2
SMBIOS220thread | Logical Thread Number | 1)");
    // The count is reported as stored, but the list stops after the two records that fit into the
    // length of 15.
    EXPECT_EQ(valuesOf(mapping.byte(0x04, 255)), "255 32 01C5h 2 1 33 01C6h 3 4");
    // The second record would end at byte 14, which this length leaves out, so the record is
    // dropped whole.
    EXPECT_EQ(valuesOf(mapping.length(14)), "255 32 01C5h 2 1");
}

TEST(SmbiosOemMemory, IsDecoded)
{
    // The leading ffff of types 200 and 206 is not reported. Type 200 then holds pairs of offset
    // and data, counted by the length: 3e80 is one pair, 62 and 128.
    EXPECT_EQ(decoded(oem(200, "ffff 3e80")) + decoded(oem(202, "0011 ff 09")) + decoded(oem(206, "ffff 06")) +
                  decoded(oem(208, "01")),
              R"(
serviceRequiredDimSpdInformation01A3 | Service Required DIMM SPD Information - Type 200
NumberOfSPDBytes | Number of SPD Entries | 1
SpdByteOffset | SPD Byte Offset | 62
SpdByteData | SPD Data Offset | 128
VantorMemoryLocation01A3 | Memory Location - Type 202
VantorMemoryLocationHandle | Memory Location Handle | 419
VantorMemoryLocationType17Handle | Memory Location Type 17 Handle | 4352
VantorMemoryLocationPhysicalSlotDesignator | Memory Physical Location | System Board
VantorMemoryLocationPhysicalSocketDesignator | Memory DIMM Socket Number | 9
VantorHotPlugMemoryExtensions01A3 | Vantor Hot Plug Memory Extensions - Type 206
DIMMstatus | DIMM Status | Mirrored Spare Memory | 6
ddrDualChannelMemory01A3 | Dual Channel Memory Mode Enabled - Type 208
ddrDualChannelMemory | Dual Channel Memory Mode Enabled | 1)");
    // Without one complete pair the structure is left out; behind complete pairs, an odd byte is
    // ignored.
    EXPECT_EQ(decoded(oem(200, "ffff 3e")), "");
    EXPECT_EQ(valuesOf(oem(200, "ffff 0102 0304 05")), "2 1 2 3 4");
    EXPECT_EQ(valuesOf(oem(202, "0011 fe 09")), "419 4352 254 9");
    EXPECT_EQ(valueOf(oem(206, "ffff 07"), "DIMMstatus"), "Undetermined | 7");
}

TEST(SmbiosOemFirmware, NamesMoreRomsTheLongerItIs)
{
    // The bytes at 0x05 to 0x09 are string numbers, so each byte taken off the length can cost a
    // property.
    auto roms = oem(193, "07 01 02 03 04 05").string("d1").string("d2").string("oem.bin").string("d3").string("3.4");
    EXPECT_EQ(decoded(roms), R"(
OtherRomInfo01A3 | Other ROM Info - Type 193
Length | Length | 10
RedROMInstalled | Redundant ROM Installed | 7
RedRomDate | Redundant ROM Date | d1
BootBlockRomDate | Boot Block ROM Date | d2
OemBinaryFilename | OEM ROM Binary Filename | oem.bin
OemBinaryDate | OEM ROM Binary Date | d3
PowerPicRevision | Power PIC FW Revision | 3.4)");
    EXPECT_EQ(valuesOf(roms.length(9)), "9 7 d1 d2 oem.bin d3");
    // At length 8 the number of the file name at 0x07 is still inside, but the name goes together
    // with its date, whose number at 0x08 is lost.
    EXPECT_EQ(valuesOf(roms.length(8)), "8 7 d1 d2");
}

TEST(SmbiosOemFirmware, HasServicesFamiliesAndFeatures)
{
    // Types 201 and 212 hold little-endian double words, so 44332211 reads 11223344h. Type 219
    // takes its four answers from bits 0 to 3: 0xF5 gives 1, 0, 1, 0.
    EXPECT_EQ(decoded(oem(201, "02 01000000 0000e0ff")) + decoded(oem(203, "0c22")) +
                  decoded(oem(212, "44332211 01000000 0000f8ff 00400000 10000000")) + decoded(oem(219, "f5")),
              R"(
vantorSalAccessTable01A3 | SAL Access Table - Type 201
version | Version | 2
AddressHigh | Address High | 00000001h
AddressLow | Address Low | FFE00000h
vantorUpgradeMigrationPathRomInfo01A3 | Upgrade Migration Path ROM Info - Type 203
numberOfRomFamilies | Number of ROM Families | 1
majorVersion | Major Version | 12
minorVersion | Minor Version | 34
ZQX 64 bit Service Info01A3 | ZQX 64-bit BIOS Service info - Type 212
ZQX 64 bit Service Info | ZQX 64-bit BIOS Service signature | 11223344h
ZQX 64 bit Service Addr. Hi | ZQX 64-bit BIOS service address hi | 00000001h
ZQX 64 bit Service Addr. Lo | ZQX 64-bit BIOS service address lo | FFF80000h
ZQX 64 bit length | ZQX 64-bit BIOS service len(bytes) | 00004000h
ZQX 64 bit code entry offset | ZQX 64-bit BIOS entry offset | 00000010h
RampartROMFeatureSupport21901A3 | Rampart ROM Feature support - Type 219
wattmeldstatic | Wattmeld Static Low Power Mode | Supported
wattmelddynamic | Wattmeld Dynamic Power Savings Mode | Not Supported
oslevelpowermanagement | OS Level Power Management | Supported
rMxPstatemonitoring | RMX Pstate Monitoring | Not Supported)");
    // Families are pairs of major and minor version, counted by the length. Half a pair gives no
    // structure, and five bytes give two families.
    EXPECT_EQ(decoded(oem(203, "0c")), "");
    EXPECT_EQ(valuesOf(oem(203, "0102 0304 05")), "2 1 2 3 4");
    EXPECT_EQ(valuesOf(oem(219, "0c")), "Not Supported Not Supported Supported Supported");
}

TEST(SmbiosOemFirmware, ListsOnlyTheRomImagesThatItCountsAndHolds)
{
    // The count is the second byte; the ff ahead of it is not reported. Two images of 16 bytes
    // follow, at 0x06 and 0x16, for a length of 38.
    auto disk = oem(205, "ff 01  5758595a 41000000 0000c0ff 00800000  5758005a 02000000 03000000 04000000");
    EXPECT_EQ(decoded(disk), R"(
VantorEmbeddedROMvirtualDiskTable01A3 | Embedded Rom Virtual Disk Table - Type 205
NumberOfRomImages | Number of Rom Images | 1
ImageIDSig | Image ID Signature | WXYZ | 0
AddressHigh | Address High | 00000041h
AddressLow | Address Low | FFC00000h
Length | Length | 00008000h)");
    // A signature ends at its first zero byte, so 57 58 00 5a reads WX and the Z behind the zero
    // is lost.
    EXPECT_EQ(valuesOf(disk.byte(0x05, 9)), "9 WXYZ 00000041h FFC00000h 00008000h WX 00000002h 00000003h 00000004h");
    // Byte 37 belongs to the second image, so without it that image goes. A signature that begins
    // with a zero reads as missing.
    EXPECT_EQ(valuesOf(disk.length(37).byte(0x06, 0)), "9 Not available 00000041h FFC00000h 00008000h");
}

TEST(SmbiosOemFirmware, TranslatesTheSignatureOfARomImage)
{
    // Comes first, as in the other tests that install a catalogue with translateWith.
    RUN_IN_OWN_PROCESS();
    translateWith({{"WXYZ", "Bild"}});
    const auto disk = [](std::string_view signature) {
        return oem(205, "00 01" + std::string(signature) + "00000000 00000000 00000000");
    };
    EXPECT_EQ(valueOf(disk("5758595a"), "ImageIDSig"), "Bild | 0");
    // The apostrophe, byte 0x27, is reported as a backquote.
    EXPECT_EQ(valueOf(disk("57275a00"), "ImageIDSig"), "W`Z | 0");
}

TEST(SmbiosOemFirmware, HasAnEnvironmentLookUpTableOnlyWhenItSaysSo)
{
    // Bit 1 of the first byte decides on the look-up table, and the raw value is that bit alone:
    // 0x02 gives 1.
    auto environment = oem(213, "02 01 01000000 78563412 03000000 04000000 05000000 06000000");
    EXPECT_EQ(decoded(environment), R"(
SMBIOS environment support01A3 | SMBIOS Environment Support - Type 213
Misc. Control | Miscellaneous Control | EV Look-Up Supported | 1
Storage Type | Storage Type | KZT NVRAM | 1
Pointer to EV Log size | Pointer to EV Log Size | 00000001h
EV Log Start | EV Log Start | 12345678h
Pointer to EV Status Word | Pointer to EV Status Word | 00000003h
EV Lookup Table Address Low | EV Look-Up Table Address Low | 00000004h
EV Lookup Table Address High | EV Look-Up Table Address High | 00000005h
EV Lookup Table Length | EV Look-Up Table Length | 00000006h)");
    // 0xFD has every bit set except bit 1. The table's address and length are still stored, but
    // their three properties must disappear.
    environment.bytes(0x04, bytesOf("fd 02"));
    EXPECT_EQ(valuesOf(environment), "EV Look-Up Not Supported EV Look-Up Table 00000001h 12345678h 00000003h");
    EXPECT_EQ(valueOf(environment, "Misc. Control"), "EV Look-Up Not Supported | 0");
}

TEST(SmbiosOemFirmware, GivesTheEventLogVersionInCharactersOrInNumbers)
{
    const auto support = oem(214, "31 30 00");
    EXPECT_EQ(decoded(support), R"(
ZQXKELSupportInfo21401A3 | ZQX KEL Support Entry - Type 214
SMBIOS214KELversion | KEL Version | 1.0
SMBIOS214StorageType | Storage Type | TROVER NVRAM | 0)");
    // Each of the two bytes is judged by itself: 0x20 to 0x7E appear as characters, others as
    // decimal numbers. So 1f20 is 31, a dot and a blank, and 7e7f is a tilde, a dot and 127.
    expectFields(
        support,
        {
            {"SMBIOS214KELversion", 0x04, {{"0100", "1.0"}, {"1f20", "31. "}, {"7e7f", "~.127"}, {"80ff", "128.255"}}},
            {"SMBIOS214StorageType", 0x06, {{"02", "Undetermined | 2"}}},
        });
}

TEST(SmbiosOemFirmware, HasStructuresWhoseContentIsNotShown)
{
    // These give their heading alone, whether they hold fields, nothing at all or a string.
    EXPECT_EQ(decoded(oem(216, "0102")) + decoded(oem(218, "")) + decoded(oem(222, "01").string("text")), R"(
ZQXReserved21601A3 | ZQX SMBIOS Reserved Entry - Type 216
ZQXSMBIOSRecordInvalidation21801A3 | SMBIOS invalidation record - Type 218
zqFactInfo22201A3 | Interesting Factory Information - Type 222)");
}

TEST(SmbiosOemDevices, AreDecoded)
{
    // The four port flags are bits 0 to 3 of the byte. In type 228 the seven bytes between segment
    // number and status are not reported.
    EXPECT_EQ(decoded(oem(194, "f5")) + decoded(oem(224, "82")) + decoded(oem(228, "03 ffffffffffffff 81")), R"(
SuperIOEnableDisable01A3 | Superio Enable/Disable Features - Type 194
SerialAEnabled | Serial Port A Enabled Flag | Enabled
SerialBEnabled | Serial Port B Enabled Flag | Disabled
ParallelEnabled | Parallel Port Enabled Flag | Enabled
FloppyEnabled | Floppy Port Enabled Flag | Disabled
TpmInfo01A3 | TPM Info - Type 224
TpmStatus | TPM Status | 130
I2CSegmentMapping01A3 | I2C Segment Mapping - Type 228
SegmentNumber | I2C Segment Number | 3
SegmentInformation | Segment Information Status | 129)");
    EXPECT_EQ(valuesOf(oem(194, "0c")), "Disabled Disabled Enabled Enabled");
}

TEST(SmbiosOemDevices, ListEachNetworkControllerThatFitsTheLength)
{
    // A controller takes eight bytes: device and function, bus, and six for the address. The first
    // byte splits five to three: 0xCD is 11001 101, device 25 and function 5.
    EXPECT_EQ(decoded(oem(209, "cd f0 021a2b3c4d5e")) + decoded(oem(221, "01 02 02000000000f")), R"(
zqMACAddress20901A3 | MAC Address - Embedded NICs - Type 209
numberOfEmbeddedNICs | Number of Embedded NICs | 1
macEmbDev | Embedded NIC # | 1
macDev | Device | 25
macFcn | Function | 5
macBus | Bus Address | 240
macMacAdr | MAC Address | 02-1A-2B-3C-4D-5E
zqiSCSIMACAddress22101A3 | MAC Address - Embedded iSCSI NICs - Type 221
numberOfEmbeddediSCSINICs | Number of Embedded iSCSI NICs | 1
macEmbDev | Embedded iSCSI NIC # | 1
macDev | Device | 0
macFcn | Function | 1
macBus | Bus Address | 2
macMacAdr | MAC Address | 02-00-00-00-00-0F)");

    auto two = oem(209, "08 03 020000000001  11 04 020000000002");
    EXPECT_EQ(valuesOf(two), "2 1 1 0 3 02-00-00-00-00-01 2 2 1 4 02-00-00-00-00-02");
    // The number of controllers follows the length. At 19 the second lacks its last byte, and at
    // 11 even the first does, so neither is listed.
    EXPECT_EQ(valuesOf(two.length(19)), "1 1 1 0 3 02-00-00-00-00-01");
    EXPECT_EQ(valuesOf(two.length(11)), "0");
}

// Other makers' firmware uses the same type numbers for something else entirely.
TEST(SmbiosForeignStructures, AreReadOnlyWithinTheirLength)
{
    std::vector<std::uint8_t> types(228 - 193 + 1);
    std::iota(types.begin(), types.end(), 193);
    // These four numbers have no decoding checked above. That leaves 32, and the 13 added next
    // make it 45 types.
    std::erase_if(types, [](int type) { return type == 223 || (type >= 225 && type <= 227); });
    types.insert(types.end(), {11, 15, 23, 24, 25, 26, 27, 28, 29, 30, 34, 35, 38});

    // The default seed gives the same bytes in each run, so a failure can be repeated.
    std::minstd_rand random;
    for (const std::uint8_t type : types) {
        // The counter is wider than the length byte; as a std::uint8_t it would wrap from 255 to 0
        // and the loop would not end.
        for (unsigned length = 4; length <= 255; ++length) {
            std::string fields(length - 4, '\0');
            std::ranges::generate(fields, [&] { return static_cast<char>(random()); });
            auto structure = SmbiosStructure(type, static_cast<std::uint8_t>(length)).bytes(0x04, fields);

            // A string of blanks reads like none, so it can only show through a field that reaches into it.
            const std::string bare = valuesOf(structure);
            // string() changes the structure, so the bare values have to be taken before this
            // call.
            ASSERT_EQ(valuesOf(structure.string(std::string(32, ' '))), bare)
                << "type " << +type << ", length " << length;
        }
    }
}

} // namespace
