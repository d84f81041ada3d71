// OEM structures about the devices on the system board: types 194, 209, 221, 224 and 228.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

struct NicKind {
    std::uint8_t type;
    const char* const& name;
    Text caption;
    const char* const& countName;
    Text countCaption;
    Text numberCaption;
};

constexpr NicKind kEmbeddedNics = {
    .type = 209,
    .name = smbdef::zqMACAddress209,
    .caption = "MAC Address - Embedded NICs",
    .countName = smbdef::NumberOfEmbeddedNICs,
    .countCaption = "Number of Embedded NICs",
    .numberCaption = "Embedded NIC #",
};
constexpr NicKind kIscsiNics = {
    .type = 221,
    .name = smbdef::zqiSCSIMACAddress221,
    .caption = "MAC Address - Embedded iSCSI NICs",
    .countName = smbdef::NumberOfEmbeddediSCSINICs,
    .countCaption = "Number of Embedded iSCSI NICs",
    .numberCaption = "Embedded iSCSI NIC #",
};

std::string macAddressText(vex::ByteView address)
{
    return strprintf("%02X-%02X-%02X-%02X-%02X-%02X", address.byte(0), address.byte(1), address.byte(2),
                     address.byte(3), address.byte(4), address.byte(5));
}

void printNics(const NicKind& kind, unsigned char* structure, const std::string* strings, XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 8;

    StructureWriter out(structure, strings, kind.type, kind.name, kind.caption);
    const std::size_t count = out.slice(kHeaderSize).size() / kEntrySize;
    out.decimal(kind.countName, kind.countCaption, count);
    for (std::size_t number = 1, entry = kHeaderSize; number <= count; ++number, entry += kEntrySize) {
        out.decimal(smbdef::macEmbDev, kind.numberCaption, number);
        out.decimal(smbdef::macDev, "Device", bits(out.byte(entry), 7, 3));
        out.decimal(smbdef::macFcn, "Function", bits(out.byte(entry), 2, 0));
        out.decimal(smbdef::macBus, "Bus Address", out.byte(entry + 1));
        out.text(smbdef::macMacAdr, "MAC Address", macAddressText(out.slice(entry + 2)));
    }
    out.appendTo(parent);
}

} // namespace

void PrintType194SuperIOEnableDisable(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 194, smbdef::SuperIOEnableDisable, "Superio Enable/Disable Features");
    const std::uint8_t ports = out.byte(0x04);
    out.flag(smbdef::SerialAEnabled, "Serial Port A Enabled Flag", bit(ports, 0), "Enabled", "Disabled");
    out.flag(smbdef::SerialBEnabled, "Serial Port B Enabled Flag", bit(ports, 1), "Enabled", "Disabled");
    out.flag(smbdef::ParallelEnabled, "Parallel Port Enabled Flag", bit(ports, 2), "Enabled", "Disabled");
    out.flag(smbdef::FloppyEnabled, "Floppy Port Enabled Flag", bit(ports, 3), "Enabled", "Disabled");
    out.appendTo(parent);
}

void PrintType209ZQXMacAddressInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    printNics(kEmbeddedNics, structure, strings, parent);
}

void PrintType221ZQXiSCSIMacAddressInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    printNics(kIscsiNics, structure, strings, parent);
}

void PrintType224ZQXTpmInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 224, smbdef::TpmInfo, "TPM Info");
    out.decimal(smbdef::TpmStatus, "TPM Status", out.byte(0x04));
    out.appendTo(parent);
}

void PrintType228I2CInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 228, smbdef::I2CSegmentMapping, "I2C Segment Mapping");
    out.decimal(smbdef::SegmentNumber, "I2C Segment Number", out.byte(0x04));
    out.decimal(smbdef::SegmentInformation, "Segment Information Status", out.byte(0x0C));
    out.appendTo(parent);
}
