// OEM structures about the firmware and what it stores: types 193, 201, 203, 205, 212 to 214, 216, 218, 219 and 222.
#include "vm/lhw/SmbiosDecoders.h"

#include "base/Ascii.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kEnvironmentLookUps[] = {"EV Look-Up Not Supported", "EV Look-Up Supported"};
constexpr Text kEnvironmentStorages[] = {"TROVER NVRAM", "KZT NVRAM", "EV Look-Up Table"};
constexpr Text kEventLogStorages[] = {"TROVER NVRAM", "KZT NVRAM"};

void writeSupport(StructureWriter& out, const char* name, Text caption, bool supported)
{
    out.flag(name, caption, supported, "Supported", "Not Supported");
}

// Firmware stores either the character or the number: 31h and 01h both mean 1.
std::string versionPartText(std::uint8_t part)
{
    const auto character = static_cast<char>(part);
    return vex::ascii::isPrintable(character) ? std::string(1, character) : std::to_string(part);
}

} // namespace

void PrintType193OtherRomInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 193, smbdef::OtherRomInfo, "Other ROM Info");
    out.decimal(smbdef::Length, "Length", out.size());
    out.decimal(smbdef::RedROMInstalled, "Redundant ROM Installed", out.byte(0x04));
    out.string(smbdef::RedRomDate, "Redundant ROM Date", 0x05);
    out.string(smbdef::BootBlockRomDate, "Boot Block ROM Date", 0x06);
    if (out.covers(0x07, 2)) {
        out.string(smbdef::OemBinaryFilename, "OEM ROM Binary Filename", 0x07);
        out.string(smbdef::OemBinaryDate, "OEM ROM Binary Date", 0x08);
    }
    if (out.covers(0x09, 1))
        out.string(smbdef::PowerPicRevision, "Power PIC FW Revision", 0x09);
    out.appendTo(parent);
}

void PrintType201VantorSalAccessTable(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 201, smbdef::VantorSalAccessTable, "SAL Access Table");
    out.decimal(smbdef::version, "Version", out.byte(0x04));
    out.hex32(smbdef::AddressHigh, "Address High", out.dword(0x05));
    out.hex32(smbdef::AddressLow, "Address Low", out.dword(0x09));
    out.appendTo(parent);
}

void PrintType203VantorUpgradeMigrationPathRomInfo(unsigned char* structure, std::string* strings, int,
                                                   XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 2;

    StructureWriter out(structure, strings, 203, smbdef::VantorUpgradeMigrationPathRomInfo,
                        "Upgrade Migration Path ROM Info");
    const std::size_t count = out.slice(kHeaderSize).size() / kEntrySize;
    if (count == 0)
        return;
    out.decimal(smbdef::NumberOfRomFamilies, "Number of ROM Families", count);
    for (std::size_t entry = kHeaderSize; out.covers(entry, kEntrySize); entry += kEntrySize) {
        out.decimal(smbdef::majorVersion, "Major Version", out.byte(entry));
        out.decimal(smbdef::minorVersion, "Minor Version", out.byte(entry + 1));
    }
    out.appendTo(parent);
}

void PrintType205VantorEmbeddedROMvirtualDiskTable(unsigned char* structure, std::string* strings, int,
                                                   XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 16;

    StructureWriter out(structure, strings, 205, smbdef::VantorEmbeddedROMvirtualDiskTable,
                        "Embedded Rom Virtual Disk Table");
    const std::size_t count = out.byte(0x05);
    out.decimal(smbdef::NumberOfRomImages, "Number of Rom Images", count);
    for (std::size_t i = 0, entry = 0x06; i < count && out.covers(entry, kEntrySize); ++i, entry += kEntrySize) {
        // The signature stands in a code list of its own, so it is translated like the words of other lists.
        out.text(smbdef::ImageIDSig, "Image ID Signature", Translate(out.charactersAt(entry, 4)), "0");
        out.hex32(smbdef::AddressHigh, "Address High", out.dword(entry + 4));
        out.hex32(smbdef::AddressLow, "Address Low", out.dword(entry + 8));
        out.hex32(smbdef::Length, "Length", out.dword(entry + 12));
    }
    out.appendTo(parent);
}

void PrintType212ZQX64bitServiceInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 212, smbdef::ZQX64bitServiceInfo212, "ZQX 64-bit BIOS Service info");
    out.hex32(smbdef::ZQX64bitServicesignature, "ZQX 64-bit BIOS Service signature", out.dword(0x04));
    out.hex32(smbdef::ZQX64bitServiceaddr_hi, "ZQX 64-bit BIOS service address hi", out.dword(0x08));
    out.hex32(smbdef::ZQX64bitServiceaddr_lo, "ZQX 64-bit BIOS service address lo", out.dword(0x0C));
    out.hex32(smbdef::ZQX64bitlength, "ZQX 64-bit BIOS service len(bytes)", out.dword(0x10));
    out.hex32(smbdef::ZQX64bitcode_entry_offset, "ZQX 64-bit BIOS entry offset", out.dword(0x14));
    out.appendTo(parent);
}

void PrintType213SBIOSEnvironmentSupport(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 213, smbdef::SMBIOSenvironmentSupport213, "SMBIOS Environment Support");
    const bool hasLookUp = bit(out.byte(0x04), 1);
    out.choice(smbdef::SMBIOS213misccontrol, "Miscellaneous Control", kEnvironmentLookUps, hasLookUp);
    out.choice(smbdef::SMBIOS213storagetype, "Storage Type", kEnvironmentStorages, out.byte(0x05));
    out.hex32(smbdef::SMBIOS213ptrEVlog, "Pointer to EV Log Size", out.dword(0x06));
    out.hex32(smbdef::SMBIOS213EVlogstart, "EV Log Start", out.dword(0x0A));
    out.hex32(smbdef::SMBIOS213ptrEVStatusword, "Pointer to EV Status Word", out.dword(0x0E));
    if (hasLookUp) {
        out.hex32(smbdef::SMBIOS213EVlookupAddresslo, "EV Look-Up Table Address Low", out.dword(0x12));
        out.hex32(smbdef::SMBIOS213EVlookupAddresshi, "EV Look-Up Table Address High", out.dword(0x16));
        out.hex32(smbdef::SMBIOS213EVlookuplength, "EV Look-Up Table Length", out.dword(0x1A));
    }
    out.appendTo(parent);
}

void PrintType214ZQXKELSupportInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 214, smbdef::ZQXKELSupportInfo214, "ZQX KEL Support Entry");
    out.text(smbdef::SMBIOS214KELVersion, "KEL Version",
             versionPartText(out.byte(0x04)) + '.' + versionPartText(out.byte(0x05)));
    out.choice(smbdef::SMBIOS214Storagetype, "Storage Type", kEventLogStorages, out.byte(0x06));
    out.appendTo(parent);
}

void PrintType216ZQXReserved(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter(structure, strings, 216, smbdef::ZQXReserved216, "ZQX SMBIOS Reserved Entry").appendTo(parent);
}

void PrintType218SMBIOSRecordInvalidation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter(structure, strings, 218, smbdef::ZQXSMBIOSRecordInvalidation218, "SMBIOS invalidation record")
        .appendTo(parent);
}

void PrintType219RampartROMFeatureSupport(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 219, smbdef::RampartROMFeatureSupport219, "Rampart ROM Feature support");
    const std::uint8_t features = out.byte(0x04);
    writeSupport(out, smbdef::wattmeldstatic, "Wattmeld Static Low Power Mode", bit(features, 0));
    writeSupport(out, smbdef::wattmelddynamic, "Wattmeld Dynamic Power Savings Mode", bit(features, 1));
    writeSupport(out, smbdef::oslevelpowermanagement, "OS Level Power Management", bit(features, 2));
    writeSupport(out, smbdef::rMxPstatemonitoring, "RMX Pstate Monitoring", bit(features, 3));
    out.appendTo(parent);
}

void PrintType222ZQXIntersetingDataFactoryInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter(structure, strings, 222, smbdef::zqFactInfo222, "Interesting Factory Information").appendTo(parent);
}
