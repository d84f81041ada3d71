/*
 * Checks how memory controllers, modules, arrays, devices, errors and mapped addresses turn from
 * raw bytes into report text. Fixtures build a valid structure, a first comparison covers the
 * whole report, and further ones overwrite single fields to reach limits, marker values and
 * unlisted codes. Controllers and modules are decoded only under some versions, so their tests
 * pass one explicitly. One test depends on the order of its calls, because some lists of names
 * keep the language in force when they were first used.
 */
#include "tests/vm/lhw/SmbiosDecoding.h"

using namespace testing;
using namespace vex::test;

namespace {

// Controllers and modules are reported only when the minor version is 0, so their tests need this
// version to get any output.
constexpr SmbiosVersion kVersion20 = {2, 0};

SmbiosStructure controller()
{
    // The byte 02 at 0x0E counts the slot handles that follow, two bytes each. The enabled
    // correction byte comes after them, so its place is 0x0F + 2 x 2 = 0x13, the last byte of the
    // structure.
    return SmbiosStructure(5, 0x14).bytes(0x04, bytesOf("05 18 04 03 0b 1c00 8001 03 02 0006 0106 28"));
}

SmbiosStructure memoryModule()
{
    // The top bit of a size byte tells double from single bank and the other seven are a power of
    // two in megabytes: 8a is double bank with 2^10 MB = 1GB, 07 is single bank with 2^7 = 128MB.
    // The type word 0x0108 has bits 3 and 8 set, which gives two names.
    return SmbiosStructure(6, 0x0C).string(0x04, "J1").bytes(0x05, bytesOf("2f 3c 0801 8a 07 06"));
}

TEST(SmbiosMemoryController, IsDecoded)
{
    EXPECT_EQ(decoded(controller(), kVersion20), R"(
memCtrlrInfo0000 | Memory Controller Information - Type 5
errDetectingMethod | Error Detecting Method | 32-bit ECC | 5
errCorrectingCapability | Error Correcting Capability | Single Bit Error Correcting | 24
interleaveSupport | Interleave Support | Two Way Interleave | 4
interleaveCurrent | Current Interleave | One Way Interleave | 3
maxMemoryModuleSize | Maximul Memory Module Size | 2GB
supportedSpeeds | Supported Speeds | 70ns, 60ns, 50ns | 28
supportedMemTypes | Supported Memory Types | SIMM, DIMM | 384
memModuleVolts | Memory Module Voltage | 5V, 3.3V | 3
numAssociatedMemorySlots | Number of Associated Memory Slots | 0002h
enabledErrCorrectingCapabilities | Enabled Error Correcting Capabilities | Single Bit Error Correcting, Error Scrubbing | 40)");

    // The module size is a power of two in megabytes, known from 01 to 1e: 2^30 MB is 1048576GB.
    // The speeds and types are bit sets, where unnamed bits add no text but stay in the number, as
    // in 0xFC00, where only bit 10 has a name. The last row changes the slot count, not the field:
    // three slots move the enabled correction byte to 0x15, past the length of 0x14, so it is
    // absent.
    expectFields(
        controller(),
        {
            {"errDetectingMethod", 0x04, {{"08", "CRC | 8"}, {"09", "Undetermined | 9"}}},
            {"errCorrectingCapability", 0x05, {{"00", "absent"}, {"01", "Other | 1"}, {"c0", "Undetermined | 192"}}},
            {"maxMemoryModuleSize",
             0x08,
             {{"00", "Unknown"}, {"09", "512MB"}, {"0a", "1GB"}, {"1e", "1048576GB"}, {"1f", "Unknown"}}},
            {"supportedSpeeds", 0x09, {{"0000", "absent"}, {"2000", "Not available | 32"}}},
            {"supportedMemTypes", 0x0B, {{"00fc", "SDRAM | 64512"}}},
            {"enabledErrCorrectingCapabilities", 0x0E, {{"03", "absent"}, {"ff", "absent"}}},
        },
        kVersion20);
}

TEST(SmbiosMemoryModule, IsDecoded)
{
    EXPECT_EQ(decoded(memoryModule(), kVersion20), R"(
memModuleInfo0000 | Memory Module Information - Type 6
socketDesignation | Socket Designation | J1
bankConnections | Bank (RAS#) Connections | 002Fh
currentMemSpeed | Current Memory Speed | 60ns | 60
currentMemType | Current Memory Type | Fast Page Mode, DIMM | 264
installedMemSize | Installed Memory Size | double-bank connection, Size Value 1GB
enabledMemSize | Enabled Memory Size | single-bank connection, Size Value 128MB
errStatus | Error Status | Correctable Errors Received | 6)");

    // The codes 7d to 7f replace the whole text, and the bank bit does not matter for them, as ff
    // shows. Just below, 7c is still treated as a size: the bank is named but the size is Unknown.
    expectFields(memoryModule(),
                 {
                     {"currentMemSpeed", 0x06, {{"00", "absent"}}},
                     {"installedMemSize",
                      0x09,
                      {{"7d", "Not determinable"}, {"7e", "Installed but not enabled"}, {"ff", "Not installed"}}},
                     {"installedMemSize", 0x09, {{"7c", "single-bank connection, Size Value Unknown"}}},
                     {"errStatus", 0x0B, {{"00", "absent"}, {"08", "Undetermined | 8"}}},
                 },
                 kVersion20);
}

TEST(SmbiosMemoryModule, AndItsControllerVanishUnlessTheMinorVersionIsZero)
{
    // Only the minor number counts: 3.1 hides the module just as 2.1 hides the controller, while
    // 3.0 shows it.
    EXPECT_EQ(decoded(controller(), {2, 1}) + decoded(memoryModule(), {3, 1}), "");
    EXPECT_NE(decoded(controller(), {3, 0}), "");
}

TEST(SmbiosMemoryModule, FixesTheLanguageOfTypesAndSpeedsWhenFirstDecoded)
{
    RUN_IN_OWN_PROCESS();
    // All three fields have just bit 0 set, which reads as Other, so the translation of that one
    // word shows when each list was filled.
    const auto others = SmbiosStructure(5, 0x0F).byte(0x05, 1).word(0x09, 1).word(0x0B, 1);
    // Under version 2.1 the module is skipped, and this decoding must not fix any list.
    decoded(memoryModule(), {2, 1});
    translateWith({{"Other", "first"}});
    // A module with nothing but its header is enough to fix the speed and type lists, which it
    // shares with the controller. They keep the first translation from here on.
    decoded(SmbiosStructure(6, 4), kVersion20);
    translateWith({{"Other", "second"}});

    EXPECT_EQ(valueOf(others, "supportedSpeeds", kVersion20), "first | 1");
    EXPECT_EQ(valueOf(others, "supportedMemTypes", kVersion20), "first | 1");
    // The correction list is not used by a module. The controller decoded above is the first to
    // fill it, after the second translation was set.
    EXPECT_EQ(valueOf(others, "errCorrectingCapability", kVersion20), "second | 1");
}

TEST(SmbiosMemoryArray, IsDecoded)
{
    // The capacity is counted in kilobytes: 00004000 is 0x00400000, or 4194304 KB, which makes 4
    // GB.
    const auto array = SmbiosStructure(16, 0x0F, 0x1000).bytes(0x04, bytesOf("03 07 06 00004000 feff 1201"));
    EXPECT_EQ(decoded(array), R"(
memArray1000 | Physical Memory Array - Type 16
location | Location | System Board or motherboard | 3
use | Use | Cache Memory | 7
memoryErrorCorrection | Memory Error Correction | Multi-bit ECC | 6
maxCapacity | Maximum Capacity | 4 GB | 4194304
memoryErrorInfoHandle | Memory Error Information Handle | FFFEh
numberOfMemoryDevices | Number of Memory Devices | 274)");

    // Capacities go up a unit at each 1024 and are cut, not rounded: 1048575 KB is still 1023 MB,
    // and one more makes 1 GB. Only the exact value 0x80000000 means unknown, so the larger
    // FFFFFFFF is reported as a size.
    expectFields(
        array,
        {
            {"location",
             0x04,
             {{"0b", "Not available | 11"}, {"a3", "PC-98/Local Bus add-on card | 163"}, {"a4", "Undetermined | 164"}}},
            {"maxCapacity",
             0x07,
             {{"ff030000", "1023 KB | 1023"}, {"00040000", "1 MB | 1024"}, {"ffff0f00", "1023 MB | 1048575"}}},
            {"maxCapacity",
             0x07,
             {{"00001000", "1 GB | 1048576"}, {"ffffffff", "4095 GB | 4294967295"}, {"00000080", "Unknown"}}},
        });
}

SmbiosStructure device()
{
    // The size 0x0400 stands for 1024 megabytes, so the extended size at 0x1C is ignored although
    // it is filled in.
    return SmbiosStructure(17, 0x20, 0x1100)
        .word(0x04, 0x10AB)
        .word(0x06, 0xFFFE)
        .word(0x08, 72)
        .word(0x0A, 64)
        .word(0x0C, 0x0400)
        .byte(0x0E, 9)
        .byte(0x0F, 2)
        .string(0x10, "DIMM 1")
        .string(0x11, "Bank A")
        .byte(0x12, 0x18)
        .word(0x13, 0x4080)
        .word(0x15, 1333)
        .string(0x17, "Marrow")
        .string(0x18, "S1")
        .string(0x19, "A1")
        .string(0x1A, "P1")
        .dword(0x1C, 0x80010000);
}

TEST(SmbiosMemoryDevice, IsDecoded)
{
    EXPECT_EQ(decoded(device()), R"(
MEMDEVICE1100 | Memory Device - Type 17
memoryErrorInfoHandle | Memory Error Information Handle | FFFEh
totalWidth | Total Width | 72 | 72
dataWidth | Data Width | 64 | 64
size | Size | 1024 Mbytes | 0400h
formFactor | Form Factor | DIMM | 9
deviceSet | Device Set | 2
deviceLocator | Device Locator | DIMM 1
bankLocator | Bank Locator | Bank A
memoryType | Memory Type | DDR3 | 24
typeDetail | Type Detail | 16512
speed | Speed | 1333 MHz | 1333
manufacturer | Manufacturer | Marrow
serialNumber | Serial Number | S1
assetTagNumber | Asset Tag Number | A1
partNumber | Part Number | P1)");
    // The handles are attributes of the structure element, not properties, so the text above does
    // not show them.
    EXPECT_THAT(reportOf(device()).GetXmlString(), HasSubstr(R"( handle="1100h" arrayHandle="10ABh">)"));
    EXPECT_THAT(namesOf(device().length(0x15)), EndsWith("typeDetail"));
    EXPECT_THAT(namesOf(device().length(0x16)), EndsWith("partNumber"));

    // The added blanks become string 7, after the six of the fixture. A locator that points to
    // them reads Unknown, the same as one with string number 0. In the size word the top bit
    // selects kilobytes: 0082 is 0x8200, or 512 KB.
    expectFields(
        device().string("   "),
        {
            {"totalWidth", 0x08, {{"ffff", "Unknown | 65535"}}},
            {"size",
             0x0C,
             {{"0000", "Not Installed | 0000h"}, {"ffff", "Unknown | FFFFh"}, {"0082", "512 Kilobytes | 8200h"}}},
            {"formFactor", 0x0E, {{"0f", "FB-DIMM | 15"}, {"10", "Undetermined | 16"}}},
            {"deviceLocator", 0x10, {{"00", "Unknown"}, {"07", "Unknown"}}},
            {"memoryType", 0x12, {{"15", "Not available | 21"}, {"19", "Undetermined | 25"}}},
            {"manufacturer", 0x17, {{"00", "Not available"}}},
        });
}

TEST(SmbiosMemoryDevice, TakesALargeSizeFromTheExtendedField)
{
    // A size of 0x7FFF refers to the extended field. Its top bit is not part of the size, so
    // 0x80010000 gives 65536 megabytes. The number after the text is still the short field.
    EXPECT_EQ(valueOf(device().word(0x0C, 0x7FFF), "size"), "65536 Mbytes | 7FFFh");
    // The extended field ends at 0x1F and needs a length of 0x20. One byte less and 0x7FFF is
    // taken as an ordinary size.
    EXPECT_EQ(valueOf(device().word(0x0C, 0x7FFF).length(0x1F), "size"), "32767 Mbytes | 7FFFh");
}

TEST(SmbiosMemoryError, IsDecodedInBothWidths)
{
    const auto narrow = SmbiosStructure(18, 0x17)
                            .bytes(0x04, bytesOf("0e 04 05"))
                            .dword(0x07, 0xFFFFFFFF)
                            .dword(0x0B, 0x1F000)
                            .dword(0x0F, 0xAB)
                            .dword(0x13, 0x40);
    EXPECT_EQ(decoded(narrow), R"(
memError32BitInfo0000 | 32-Bit Memory Error Info - Type 18
errorType | Error Type | Uncorrectable Error | 14
errorGranularity | Error Granularity | Memory Partition Level | 4
errorOperation | Error Operation | Partial Write | 5
vendorECCSyndrome | Vendor ECC Syndrome | 00000000FFFFFFFFh
memArrayErrAddress | Memory Array Error Address | 0001F000
devErrorAddress | Device Error Address | 000000AB
errorResolution | Error Resolution | 00000040h)");
    expectFields(narrow, {
                             {"devErrorAddress", 0x0F, {{"00000080", "Unknown"}}},
                             {"errorResolution", 0x13, {{"00000080", "Unknown"}}},
                         });

    // Each code is one above the matching code in the narrow structure, just past the end of its
    // list. The syndrome at 0x07 is not set and reads Unknown.
    const auto wide = SmbiosStructure(33, 0x1F)
                          .bytes(0x04, bytesOf("0f 05 06"))
                          .qword(0x0B, 0x123456789)
                          .qword(0x13, 0x80000000)
                          .dword(0x1B, 0x1000);
    EXPECT_EQ(decoded(wide), R"(
memError32BitInfo0000 | 64-Bit Memory Error Info - Type 33
errorType | Error Type | Undetermined | 15
errorGranularity | Error Granularity | Undetermined | 5
errorOperation | Error Operation | Undetermined | 6
vendorECCSyndrome | Vendor ECC Syndrome | Unknown
memArrayErrAddress | Memory Array Error Address | 0000000123456789
devErrorAddress | Device Error Address | 0000000080000000
errorResolution | Error Resolution | 00001000h)");
    // The marker for an unknown address is as wide as the field. In 64 bits it is
    // 0x8000000000000000 exactly, so 0x80000000 above is an ordinary address, and so is the marker
    // plus one.
    expectFields(
        wide,
        {
            {"memArrayErrAddress", 0x0B, {{"00000000 00000080", "Unknown"}, {"01000000 00000080", "8000000000000001"}}},
        });
}

TEST(SmbiosMappedAddress, IsDecodedForArraysAndDevices)
{
    const auto array = SmbiosStructure(19, 0x0F).bytes(0x04, bytesOf("00001000 ffff3f00 0010 0c"));
    EXPECT_EQ(decoded(array), R"(
MemArrayMapAddr0000 | Memory Array Mapped Address - Type 19
StartAddr | Starting Address | 00100000h
EndAddr | Ending Address | 003FFFFFh
MemArrayHandle | Memory Array Handle | 1000h
PartitionWidth | Partition Width | 12)");
    // The text from decoded() leaves out descriptions, so this one is read straight from the
    // report.
    EXPECT_EQ(reportOf(array).GetXpathValue("structure/property[@name='PartitionWidth']/@description"),
              "Identifies the number of Memory Devices that form a single row of memory for the address partition "
              "defined by this structure.");

    // The largest values have no special meaning here: an end address of FFFFFFFF and an
    // interleave position of ff are printed as plain numbers.
    EXPECT_EQ(decoded(SmbiosStructure(20, 0x13).bytes(0x04, bytesOf("00000000 ffffffff 3000 1900 01 ff 02"))), R"(
MemDeviceMapAddr0000 | Memory Device Mapped Address - Type 20
StartAddr | Starting Address | 00000000h
EndAddr | Ending Address | FFFFFFFFh
MemDeviceHandle | Memory Device Handle | 0030h
MemArrayHandle | Memory Array Handle | 0019h
PartitionRowPosition | Partition Row Position | 1
InterleavePosition | Interleave Position | 255
InterleaveDataDepth | Interleave Data Depth | 2)");
}

} // namespace
