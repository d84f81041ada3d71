// What the machine is: types 1, 2 and 3.
#include "vm/lhw/SmbiosDecoders.h"

#include "base/Ascii.h"
#include "vm/lhw/SmbiosWriters.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kWakeUpTypes[] = {
    "Reserved",          "Other",      "Unknown",      "APM Timer",
    "Modem Ring",        "Remote LAN", "Power Switch", verbatim("PCI PME#"),
    "AC Power Restored",
};

constexpr CodeText kBoardTypes[] = {
    {0x01, "Unknown"},
    {0x02, "Other"},
    {0x03, "Server Blade"},
    {0x04, "Connectivity Switch"},
    {0x05, "System Management Module"},
    {0x06, "Processor Module"},
    {0x07, "I/O Module"},
    {0x08, "Memory Module"},
    {0x09, "Daughter Board"},
    {0x0A, "Motherboard"},
    {0x0B, "Processor/Memory Module"},
    {0x0C, "Processor/IO Module"},
    {0x0D, "Interconnect Board"},
};

constexpr CodeText kChassisTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Desktop"},
    {0x04, "Low Profile Desktop"},
    {0x05, "Pizza Box"},
    {0x06, "Mini Tower"},
    {0x07, "Tower"},
    {0x08, "Portable"},
    {0x09, "Laptop"},
    {0x0A, "Notebook"},
    {0x0B, "Hand Held"},
    {0x0C, "Docking Station"},
    {0x0D, "All In One"},
    {0x0E, "Sub-Notebook"},
    {0x0F, "Space-saving"},
    {0x10, "Lunch Box"},
    {0x11, "Main Server Chassis"},
    {0x12, "Expansion Chassis"},
    {0x13, "Sub-Chassis"},
    {0x14, "Bus Expansion Chassis"},
    {0x15, "Peripheral Chassis"},
    {0x16, "RAID Chassis"},
    {0x17, "Rack Mount Chassis"},
    {0x18, "Sealed-case PC"},
    {0x19, "Multi-system Chassis"},
    {0x1A, "CompactPCI"},
    {0x1B, "AdvancedTCA"},
    {0x1F, ""},
};

// The digits are in stored order, unlike those of other tools; stored reports identify machines by them.
void writeUuid(StructureWriter& out)
{
    constexpr std::size_t kUuidSize = 16;
    constexpr Text kCaption = "Universal Unique ID - UUID";

    std::string digits;
    for (std::size_t i = 0; i < kUuidSize; ++i)
        digits += hexDigits(out.byte(0x08 + i), 2);

    if (digits.find_first_not_of('F') == std::string::npos)
        out.text(smbdef::universalUniqueID, kCaption, Translate("UUID Not Present"));
    else
        out.text(smbdef::universalUniqueID, kCaption, digits, "0");
}

} // namespace

void PrintSysInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 1, smbdef::sysInfo, "System Information");
    const std::string& serial = out.stringAt(0x07);
    out.string(smbdef::manufacturer, "Manufacturer", 0x04);
    out.string(smbdef::productName, "Product Name", 0x05);
    out.string(smbdef::version, "Version", 0x06);
    out.text(smbdef::serialNumber, "Serial Number",
             IsValidString(serial) ? serial : Translate("No Information Available"));
    if (out.size() > 0x08) {
        writeUuid(out);
        if (const auto wakeUpType = CodeList(kWakeUpTypes).find(out.byte(0x18)))
            out.text(smbdef::wakeType, "Wake-up Type", *wakeUpType);
        if (versionAtLeast(2, 4)) {
            out.string(smbdef::skuNumber, "SKU Number", 0x19);
            out.string(smbdef::computerFamily, "Computer Family", 0x1A);
        }
    }
    out.appendTo(parent);
}

void PrintBaseBoardInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 2, "BOARDINFO", "Base Board Information");
    out.string(smbdef::manufacturer, "Manufacturer", 0x04);
    out.string(smbdef::product, "Product", 0x05);
    out.string(smbdef::version, "Version", 0x06);
    out.string(smbdef::serialNumber, "Serial Number", 0x07);
    out.string(smbdef::assetTagNumber, "Asset Tag Number", 0x08);
    out.choice(smbdef::baseBoardType, "System Board", kBoardTypes, out.byte(0x0D));
    out.appendTo(parent);
}

void PrintChassisInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 3, smbdef::chassis, "System Enclosure or Chassis");
    out.string(smbdef::manufacturer, "Manufacturer", 0x04);
    out.choice(xmldef::type, "Enclosure Type", kChassisTypes, bits(out.byte(0x05), 6, 0));
    out.string(smbdef::version, "Version", 0x06);
    out.text(smbdef::serialNumber, "Serial Number", std::string(vex::ascii::trim(out.stringAt(0x07))));
    out.string(smbdef::assetTagNumber, "Asset Tag Number", 0x08);
    out.appendTo(parent);
}
