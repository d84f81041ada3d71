// The firmware itself: types 0, 12, 13, 14, 31 and 32.
#include "vm/lhw/SmbiosDecoders.h"

#include "core/internal/Report.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

struct Characteristic {
    std::size_t offset;
    unsigned bit;
    const char* const* name;
    Text caption;
    Text whenSet = "Yes";
    Text whenClear = "No";
};

constexpr Characteristic kCharacteristics[] = {
    {0x0A, 4, &smbdef::isa_support, "ISA support"},
    {0x0A, 5, &smbdef::mca_support, "MCA support"},
    {0x0A, 6, &smbdef::eisa_support, "EISA support"},
    {0x0A, 7, &smbdef::pci_support, "PCI support"},
    {0x0B, 0, &smbdef::pcmcia_support, "PC Card (PCMCIA) support"},
    {0x0B, 1, &smbdef::pnp_support, "PNP support"},
    {0x0B, 2, &smbdef::apm_support, "APM support"},
    {0x0B, 3, &smbdef::bios_upgradeable, "BIOS Upgradeable"},
    {0x0B, 4, &smbdef::bios_shadowing, "BIOS shadowing", "Allowed", "Not Allowed"},
    {0x0B, 5, &smbdef::vl_vesa_support, "VL-VESA support"},
    {0x0B, 6, &smbdef::escd_support, "ESCD support"},
    {0x0B, 7, &smbdef::cd_boot_support, "Boot from CD support"},
    {0x0C, 0, &smbdef::boot_select_support, "Selectable boot support"},
    {0x0C, 1, &smbdef::bios_rom_socketed, "BIOS ROM socketed"},
    {0x0C, 2, &smbdef::pcmcia_boot_support, "Boot from PC Card (PCMCIA) support"},
    {0x0C, 3, &smbdef::edd_support, "EDD support"},
    {0x0C, 4, &smbdef::nec_9800_floppy_support, "Japanese floppy for NEC 9800 1.2 MB support (int 13h)"},
    {0x0C, 5, &smbdef::toshiba_floppy_support, "Japanese floppy for Toshiba 1.2 MB support (int 13h)"},
    {0x0C, 6, &smbdef::floppy_360kb_support, "5.25\"/ 360 KB floppy services support (int 13h)"},
    {0x0C, 7, &smbdef::floppy_1mb_support, "5.25\"/1.2 MB floppy services support (int 13h)"},
    {0x0D, 0, &smbdef::floppy_720kb_support, "3.5\"/720 KB floppy services support (int 13h)"},
    {0x0D, 1, &smbdef::floppy_2mb_support, "3.5\"/2.88 MB floppy services support (int 13h)"},
    {0x0D, 2, &smbdef::print_screen_support, "Print screen service support (int 5h)"},
    {0x0D, 3, &smbdef::keyboard_8042_support, "8042 keyboard services support"},
    {0x0D, 4, &smbdef::serial_support, "Serial services support"},
    {0x0D, 5, &smbdef::printer_support, "Printer services support"},
    {0x0D, 6, &smbdef::cga_video_support, "CGA/mono video services support"},
    {0x0D, 7, &smbdef::nec_pc98_support, "NEC PC-98"},
    {0x12, 0, &smbdef::acpi_support, "ACPI support"},
    {0x12, 1, &smbdef::usb_legacy_support, "USB legacy support"},
    {0x12, 2, &smbdef::agp_support, "AGP support"},
    {0x12, 3, &smbdef::i20_support, "I2O boot support"},
    {0x12, 4, &smbdef::ls_120_boot_support, "LS-120 boot support"},
    {0x12, 5, &smbdef::atapi_drive_boot_support, "ATAPI Zip drive boot support"},
    {0x12, 6, &smbdef::ieee1394_support, "IEEE 1394 boot support"},
    {0x12, 7, &smbdef::smart_battery_support, "Smart battery support"},
    {0x13, 0, &smbdef::bios_boot_specs_support, "BIOS boot specification support"},
    {0x13, 1, &smbdef::network_boot_support, "Function key-initiated network boot support"},
    {0x13, 2, &smbdef::target_distribution_support, "Targeted content distribution support"},
};

constexpr Text kBootStatuses[] = {
    "No Error",
    "No Bootable Media",
    "Normal OS Failed Load",
    "Firmware Detected Hardware Failure",
    "OS Detected Hardware Failure",
    "User Requested Reboot",
    "System Security Violation",
    "Previously Requested Image",
    "Watchdog Expired Reboot",
    "Reserved",
};

} // namespace

void PrintBiosInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 0, smbdef::biosInfo, "BIOS Information");
    out.text(smbdef::size, "Size", strprintf("%iK Bytes", (out.byte(0x09) + 1) * 64));
    out.text(smbdef::characteristicBytes, "BIOS Characteristics", strprintf("0x%Xh", out.dword(0x0A)));
    if (versionAtLeast(2, 3)) {
        out.hex16(smbdef::characteristicBytesExtended, "BIOS Characteristics Extension Byte 1", out.byte(0x12));
        out.hex16(smbdef::characteristicBytesExtended, "BIOS Characteristics Extension Byte 2", out.byte(0x13));
    }
    PrintBiosCharacteristics(out.element(), structure);
    out.string(smbdef::vendor, "Vendor", 0x04);
    out.string(smbdef::biosVersion, "BIOS Version", 0x05);
    out.string(smbdef::biosReleaseDate, "BIOS Release Date", 0x08);
    out.appendTo(parent);
}

void PrintBiosCharacteristics(XmlObject& element, unsigned char* structure)
{
    const vex::ByteView fields = formattedArea(structure);
    const std::string caption = Translate("Characteristics");
    if (bit(fields.byte(0x0A), 3)) {
        addProperty(element, smbdef::bioscharacteristics, caption, Translate("Not Supported"));
        return;
    }

    // The rows sit in an element without a tag. All that shows of it is an empty line and a level of indentation,
    // which stored reports have.
    XmlObject& rows =
        *element.AddObject(vex::makeStructure(smbdef::bioscharacteristics, caption))->AddObject(XmlObject());
    for (const Characteristic& row : kCharacteristics) {
        const Text& value = bit(fields.byte(row.offset), row.bit) ? row.whenSet : row.whenClear;
        addProperty(rows, *row.name, row.caption.str(), value.str());
    }
}

void PrintSystemConfigOptions(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 12, smbdef::sysConfigOptions, "System Configuration Options");
    for (unsigned number = 1; number <= out.byte(0x04); ++number)
        out.text(smbdef::sysConfigOptionStrings, "System Configuration Option Strings", strings[number]);
    out.appendTo(parent);
}

void PrintBIOSLanguageInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 13, smbdef::biosLanguage, "BIOS Language Information");
    out.decimal(smbdef::installableLanguages, "Installable Languages", out.byte(0x04));
    out.string(smbdef::currentLanguage, "Current Language", 0x15);
    out.appendTo(parent);
}

void PrintGroupAssociations(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kMemberSize = 3;

    StructureWriter out(structure, strings, 14, smbdef::groupAssociations, "Group Associations");
    out.string(smbdef::associationGroupName, "Association Group Name", 0x04);
    for (std::size_t member = 0x05; out.covers(member, kMemberSize); member += kMemberSize) {
        out.hex16(smbdef::associatedItemType, "Associated Item Type", out.byte(member));
        out.hex16(smbdef::associatedItemHandle, "Associated Item Handle", out.word(member + 1));
    }
    out.appendTo(parent);
}

void PrintBootIntegrityServices(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter(structure, strings, 31, smbdef::bootIntegrityServices, "Boot Integrity Services").appendTo(parent);
}

void Print32SystemBootInformation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 32, smbdef::SystemBootInfo, "System Boot Information");
    // A missing status would read as 0, and so claim "No Error".
    if (out.covers(0x0A, 1))
        out.choice(smbdef::BootStatus, "Boot Status", kBootStatuses, out.byte(0x0A));
    out.appendTo(parent);
}
