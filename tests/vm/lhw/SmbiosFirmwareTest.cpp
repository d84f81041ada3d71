// The structures of the firmware, the system, its board and its chassis.
#include "tests/vm/lhw/SmbiosDecoding.h"

using namespace testing;
using namespace vex::test;

namespace {

SmbiosStructure bios()
{
    // The upper half of the qword is all ones, yet the report shows just the low 32 bits,
    // 0x7F8B9887. The word is stored low byte first, so 0x83 is extension byte 1 at 0x12 and 0xFD
    // is extension byte 2 at 0x13.
    return SmbiosStructure(0, 0x18)
        .string(0x04, "Acme")
        .string(0x05, "L24")
        .string(0x08, "03/14/2030")
        .byte(0x09, 0x0F)
        .qword(0x0A, 0xFFFFFFFF'7F8B9887)
        .word(0x12, 0xFD83);
}

// The bits that a reader of the report's text finds set.
std::string featuresOf(const std::string& structure, SmbiosVersion version = {})
{
    // Writing the report out and parsing it again makes the search below work on the text, not on
    // the tree that the decoder built.
    const XmlObject report(reportOf(structure, version).GetXmlString());
    std::string names;
    for (const XmlObject* row :
         report.FindMatchingObjects("structure[@type='0']/structure[@name='bioscharacteristics']/property")) {
        // The prefix covers "No" as well as longer values that begin with it, while "Yes" and
        // "Allowed" count as set. Names are joined without a separator, so an expected text is one
        // unbroken run.
        if (!row->GetAttributeValue("value").starts_with("No"))
            names += row->GetAttributeValue("name");
    }
    return names;
}

TEST(SmbiosBios, IsDecoded)
{
    EXPECT_EQ(decoded(bios()), R"x(
biosInfo0000 | BIOS Information - Type 0
size | Size | 1024K Bytes
characteristicBytes | BIOS Characteristics | 0x7F8B9887h
characteristicBytesExtension | BIOS Characteristics Extension Byte 1 | 0083h
characteristicBytesExtension | BIOS Characteristics Extension Byte 2 | 00FDh
bioscharacteristics | Characteristics
isa_support | ISA support | No
mca_support | MCA support | No
eisa_support | EISA support | No
pci_support | PCI support | Yes
pcmcia_support | PC Card (PCMCIA) support | No
pnp_support | PNP support | No
apm_support | APM support | No
bios_upgradeable | BIOS Upgradeable | Yes
bios_shadowing | BIOS shadowing | Allowed
vl_vesa_support | VL-VESA support | No
escd_support | ESCD support | No
cd_boot_support | Boot from CD support | Yes
boot_select_support | Selectable boot support | Yes
bios_rom_socketed | BIOS ROM socketed | Yes
pcmcia_boot_support | Boot from PC Card (PCMCIA) support | No
edd_support | EDD support | Yes
nec_9800_floppy_support | Japanese floppy for NEC 9800 1.2 MB support (int 13h) | No
toshiba_floppy_support | Japanese floppy for Toshiba 1.2 MB support (int 13h) | No
5.25_360kb_floppy_support | 5.25"/ 360 KB floppy services support (int 13h) | No
5.25_1.25mb_floppy_support | 5.25"/1.2 MB floppy services support (int 13h) | Yes
3.5_720kb_floppy_support | 3.5"/720 KB floppy services support (int 13h) | Yes
3.5_2.88mb_floppy_support | 3.5"/2.88 MB floppy services support (int 13h) | Yes
print_screen_support | Print screen service support (int 5h) | Yes
8042_keyboard_support | 8042 keyboard services support | Yes
serial_support | Serial services support | Yes
printer_support | Printer services support | Yes
cga_video_support | CGA/mono video services support | Yes
nec_pc98_support | NEC PC-98 | No
acpi_support | ACPI support | Yes
usb_legacy_support | USB legacy support | Yes
agp_support | AGP support | No
i20_support | I2O boot support | No
ls_120_boot_support | LS-120 boot support | No
atapi_drive_boot_support | ATAPI Zip drive boot support | No
ieee1394_support | IEEE 1394 boot support | No
smart_battery_support | Smart battery support | Yes
bios_boot_specs_support | BIOS boot specification support | Yes
network_boot_support | Function key-initiated network boot support | No
target_distribution_support | Targeted content distribution support | Yes
vendor | Vendor | Acme
biosVersion | BIOS Version | L24
biosReleaseDate | BIOS Release Date | 03/14/2030)x");

    // The size byte counts 64K blocks from zero: 0x0F gives (15 + 1) * 64 = 1024K, 0x00 gives 64K
    // and 0xFF gives 256 * 64 = 16384K. Characteristics of zero print as a single digit, without
    // padding.
    expectFields(bios(), {
                             {"size", 0x09, {{"00", "64K Bytes"}, {"ff", "16384K Bytes"}}},
                             {"characteristicBytes", 0x0A, {{"00000000", "0x0h"}}},
                             {"bioscharacteristics", 0x0A, {{"88", "Not Supported"}}},
                         });
}

TEST(SmbiosBios, ReportsCharacteristicsThatAreNotSupportedWithoutTheirRows)
{
    // 0x88 sets bit 3, which the 0x87 in bios() leaves clear. That bit alone replaces the rows,
    // although bit 7, PCI support, is still set.
    const auto unsupported = bios().byte(0x0A, 0x88);
    EXPECT_EQ(namesOf(unsupported),
              "size characteristicBytes characteristicBytesExtension characteristicBytesExtension "
              "bioscharacteristics vendor biosVersion biosReleaseDate");
    // The characteristics are normally a structure nested in the BIOS structure. Here a plain
    // property of the same name takes its place, so the path must find nothing.
    EXPECT_THAT(reportOf(unsupported).FindMatchingObjects("structure/structure"), IsEmpty());
}

TEST(SmbiosBios, IndentsTheCharacteristicsBelowAnEmptyLine)
{
    // The match is on exact text, so the indentation and the blank line in the literal are part of
    // what is checked.
    EXPECT_THAT(reportOf(SmbiosStructure(0, 0x12)).GetXmlString(), HasSubstr(R"(
    <structure name="bioscharacteristics" caption="Characteristics">

        <property name="isa_support" )"));
}

TEST(SmbiosBios, TakesTheExtensionBytesFromTheFormattedAreaOnly)
{
    // Both extension bytes have bit 0 set, and so has the letter A (0x41) that begins the strings.
    // Whichever byte lies just past a shortened formatted area, a decoder that read it would
    // report a feature too many.
    const auto extended = SmbiosStructure(0, 0x14).word(0x12, 0x0101).string(0x04, "AAA");
    // At version 2.2 the feature rows already appear, though the raw extension bytes checked below
    // do not.
    EXPECT_EQ(featuresOf(extended, {2, 2}), "acpi_supportbios_boot_specs_support");
    EXPECT_EQ(featuresOf(SmbiosStructure(extended).length(0x13)), "acpi_support");
    EXPECT_EQ(featuresOf(SmbiosStructure(extended).length(0x12)), "");

    EXPECT_EQ(valueOf(extended, "characteristicBytesExtension", {2, 2}), "absent");
    // The raw bytes appear from version 2.3 on. Version 3.0 has a smaller minor number and must
    // still count as later, so the major number is compared first.
    EXPECT_EQ(valueOf(extended, "characteristicBytesExtension", {2, 3}), "0001h");
    EXPECT_EQ(valueOf(extended, "characteristicBytesExtension", {3, 0}), "0001h");
    // With no extension byte in the formatted area the property stays, and reads as zero.
    EXPECT_EQ(valueOf(SmbiosStructure(extended).length(0x12), "characteristicBytesExtension"), "0000h");
}

SmbiosStructure systemInformation()
{
    // The handle, 0x0100, returns as the suffix of the element's name, sysInfo0100.
    return SmbiosStructure(1, 0x1B, 0x0100)
        .string(0x04, "Acme")
        .string(0x05, "LS 240")
        .string(0x06, "Mark 2")
        .string(0x07, "47 11")
        .bytes(0x08, bytesOf("00112233445566778899aabbccddeeff"))
        .byte(0x18, 6)
        .string(0x19, "B21")
        .string(0x1A, "LS");
}

TEST(SmbiosSystem, IsDecoded)
{
    // The UUID is shown in the order in which its bytes are stored, with no swapping in its
    // leading fields.
    EXPECT_EQ(decoded(systemInformation()), R"(
sysInfo0100 | System Information - Type 1
manufacturer | Manufacturer | Acme
productName | Product Name | LS 240
version | Version | Mark 2
serialNumber | Serial Number | 47 11
universalUniqueID | Universal Unique ID - UUID | 00112233445566778899AABBCCDDEEFF | 0
wakeType | Wake-up Type | Power Switch
skuNumber | SKU Number | B21
computerFamily | Computer Family | LS)");

    // The extra string belongs to no field and becomes number 7, after the six of
    // systemInformation(). Serial number index 7 therefore finds "-4711", whose leading dash makes
    // it read like a missing one. Index 8 is the first past the last string. A UUID counts as
    // absent only when all its bytes are ff, and a wake-up type above 8 drops the property.
    expectFields(systemInformation().string("-4711"),
                 {
                     {"productName", 0x05, {{"00", "Not available"}, {"08", "Not available"}, {"ff", "Not available"}}},
                     {"serialNumber", 0x07, {{"00", "No Information Available"}, {"07", "No Information Available"}}},
                     {"universalUniqueID",
                      0x08,
                      {{std::string(32, 'f'), "UUID Not Present"},
                       {std::string(31, 'f') + 'e', std::string(31, 'F') + "E | 0"}}},
                     {"wakeType", 0x18, {{"00", "Reserved"}, {"08", "AC Power Restored"}, {"09", "absent"}}},
                 });
}

TEST(SmbiosSystem, GrowsWithItsLengthAndTheVersion)
{
    // A length of 0x08 ends right after the four string numbers at 0x04 to 0x07, so the UUID and
    // all that follows are left out.
    EXPECT_EQ(namesOf(systemInformation().length(0x08)), "manufacturer productName version serialNumber");
    // The structure is long enough for the SKU number and family, but they need version 2.4. In
    // version 1.9 the minor number is above 4, and the major number still rules them out.
    EXPECT_THAT(namesOf(systemInformation(), {2, 3}), EndsWith("wakeType"));
    EXPECT_THAT(namesOf(systemInformation(), {1, 9}), EndsWith("wakeType"));
    EXPECT_EQ(valueOf(systemInformation(), "skuNumber", {2, 4}), "B21");
    EXPECT_EQ(valueOf(systemInformation(), "skuNumber", {3, 0}), "B21");
    // The SKU number would sit at 0x19, the first byte outside this length. The version allows the
    // field, so it is listed without a value rather than dropped.
    EXPECT_EQ(valueOf(systemInformation().length(0x19), "skuNumber"), "Not available");
}

TEST(SmbiosBoard, IsDecoded)
{
    // The serial number starts with a blank, which the board's decoder keeps: the expected line
    // has two blanks before -815.
    const auto board = SmbiosStructure(2, 0x0F, 0x0200)
                           .string(0x04, "Acme")
                           .string(0x05, "07A4h")
                           .string(0x06, "B1")
                           .string(0x07, " -815")
                           .string(0x08, "Tag")
                           .byte(0x0D, 0x0A);
    EXPECT_EQ(decoded(board), R"(
BOARDINFO0200 | Base Board Information - Type 2
manufacturer | Manufacturer | Acme
product | Product | 07A4h
version | Version | B1
serialNumber | Serial Number |  -815
assetTagNumber | Asset Tag Number | Tag
baseBoardType | System Board | Motherboard | 10)");

    // Named types run up to 0x0d. Zero reads as not available, and 0x0e, the first value past the
    // table, as undetermined; the number is shown in either case.
    expectFields(board, {
                            {"baseBoardType",
                             0x0D,
                             {{"00", "Not available | 0"},
                              {"01", "Unknown | 1"},
                              {"0b", "Processor/Memory Module | 11"},
                              {"0d", "Interconnect Board | 13"},
                              {"0e", "Undetermined | 14"}}},
                        });

    // The shortest form has only the first four strings, and what it lacks reads as 0.
    const auto shortest = SmbiosStructure(board).length(0x08);
    EXPECT_EQ(valueOf(shortest, "assetTagNumber"), "Not available");
    EXPECT_EQ(valueOf(shortest, "baseBoardType"), "Not available | 0");
}

TEST(SmbiosChassis, IsDecoded)
{
    // The top bit of the type byte is not part of the type: 0x97 without 0x80 is 0x17, which is
    // 23. Blanks and tabs are trimmed from the serial number but not from the version, so " 2U"
    // keeps its blank.
    const auto chassis = SmbiosStructure(3, 0x09, 0x0300)
                             .string(0x04, "Acme")
                             .byte(0x05, 0x97)
                             .string(0x06, " 2U")
                             .string(0x07, " \t1234\t")
                             .string(0x08, "Tag");
    EXPECT_EQ(decoded(chassis), R"(
chassis0300 | System Enclosure or Chassis - Type 3
manufacturer | Manufacturer | Acme
type | Enclosure Type | Rack Mount Chassis | 23
version | Version |  2U
serialNumber | Serial Number | 1234
assetTagNumber | Asset Tag Number | Tag)");

    // 0xa3 loses its top bit before the lookup and becomes 0x23, or 35. The last entry is 31, so
    // 32 and 35 are undetermined.
    expectFields(chassis, {
                              {"type",
                               0x05,
                               {{"1b", "AdvancedTCA | 27"},
                                {"1f", "Not available | 31"},
                                {"20", "Undetermined | 32"},
                                {"a3", "Undetermined | 35"}}},
                          });
}

TEST(SmbiosGroup, ListsItsWholeMembers)
{
    // Members start at 0x05 and take three bytes each, a type and then a handle with its low byte
    // first, so 00 01 reads as 0100h. The length 0x0D leaves 8 bytes, enough for two members; the
    // trailing 04 00 lacks a byte and is not listed.
    EXPECT_EQ(decoded(SmbiosStructure(14, 0x0D).string(0x04, "CPU 1").bytes(0x05, bytesOf("11 0001  07 1007  04 00"))),
              R"(
groupAssociations0000 | Group Associations - Type 14
associationGroupName | Association Group Name | CPU 1
associatedItemType | Associated Item Type | 0011h
associatedItemHandle | Associated Item Handle | 0100h
associatedItemType | Associated Item Type | 0007h
associatedItemHandle | Associated Item Handle | 0710h)");
    // Length 0x08 holds exactly one member, listed even though its bytes are unset. Length 0x04
    // ends before the name's string number, and the name is still listed.
    EXPECT_EQ(namesOf(SmbiosStructure(14, 0x08)), "associationGroupName associatedItemType associatedItemHandle");
    EXPECT_EQ(namesOf(SmbiosStructure(14, 0x04)), "associationGroupName");
}

TEST(SmbiosBoot, ClaimsNoStatusThatItDoesNotHold)
{
    // The status byte is at 0x0A, the last one within length 0x0B. Left unset it is 0, which reads
    // as "No Error".
    EXPECT_EQ(decoded(SmbiosStructure(32, 0x0B)), R"(
SystemBootInfo0000 | System Boot Information - Type 32
BootStatus | Boot Status | No Error | 0)");
    expectFields(SmbiosStructure(32, 0x0B),
                 {
                     {"BootStatus",
                      0x0A,
                      {{"08", "Watchdog Expired Reboot | 8"}, {"09", "Reserved | 9"}, {"0a", "Undetermined | 10"}}},
                 });
    // One byte shorter, the structure no longer contains the status. Only its heading remains,
    // since a default of 0 would report a successful boot that the data does not state.
    EXPECT_EQ(decoded(SmbiosStructure(32, 0x0A)), "\nSystemBootInfo0000 | System Boot Information - Type 32");
}

} // namespace
