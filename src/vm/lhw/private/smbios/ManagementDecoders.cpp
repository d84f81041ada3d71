// Monitoring chips and the IPMI controller: types 34, 35 and 38.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kManagementDeviceTypes[] = {
    "",
    "Other",
    "Unknown",
    verbatim("National Semiconductor LM75"),
    verbatim("National Semiconductor LM78"),
    verbatim("National Semiconductor LM79"),
    verbatim("National Semiconductor LM80"),
    verbatim("National Semiconductor LM81"),
    verbatim("Analog Devices ADM9240"),
    verbatim("Dallas Semiconductor DS1780"),
    verbatim("Maxim 1617"),
    verbatim("Genesys GL518SM"),
    verbatim("Winbond W83781D"),
    verbatim("Holtek HT82h791"),
};
constexpr Text kAddressTypes[] = {"", "Other", "Unknown", "I/O Port", "Memory", "SM Bus"};

constexpr Text kIpmiInterfaces[] = {
    "Unknown",
    "KCS: Keyboard Controller Style",
    "SMIC: Server Management Interface Chip",
    "BT: Block Transfer",
    "SSIF: SMBus System Interface",
};
constexpr Text kRegisterSpacings[] = {"Successive Byte Boundaries", "32-bit Boundaries", "16-byte Boundaries",
                                      "Reserved"};

} // namespace

void PrintManagementDevice(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 34, smbdef::managementDevice, "Management Device");
    out.string(smbdef::mgmtDeviceDescription, "Management Device Description", 0x04);
    out.choice(smbdef::mgmtDeviceType, "Management Device Type", kManagementDeviceTypes, out.byte(0x05));
    out.hex32(smbdef::mgmtDeviceAddress, "Management Device Address", out.dword(0x06));
    out.choice(smbdef::mgmtDeviceAddressType, "Management Device Address Type", kAddressTypes, out.byte(0x0A));
    out.appendTo(parent);
}

void PrintMgmtDeviceComponent(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 35, smbdef::mgmtDeviceComponent, "Management Device Component");
    out.string(smbdef::mgmtDevComponentDescription, "Management Device Component Description", 0x04);
    out.hex16(smbdef::mgmtDeviceHandle, "Management Device Handle", out.word(0x05));
    out.hex16(smbdef::mgmtDevComponentHandle, "Management Device Component Handle", out.word(0x07));
    out.hex16(smbdef::mgmtDevThresholdHandle, "Management Device Threshold Handle", out.word(0x09));
    out.appendTo(parent);
}

void PrintIPMIDeviceInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    // Stored reports know this element by the name that dumps have, and tell the two apart by the type.
    StructureWriter out(structure, strings, structure[0], "SMBSTRUCT", "IPMI Device Information");
    const std::uint8_t revision = out.byte(0x05);
    const std::uint8_t storage = out.byte(0x07);
    const std::uint64_t base = out.qword(0x08);
    const std::uint8_t modifier = out.byte(0x10);
    const std::uint8_t interrupt = out.byte(0x11);

    out.text(smbdef::InterfaceType, "Interface Type",
             CodeList(kIpmiInterfaces).find(out.byte(0x04)).value_or(Translate("Unspecified")));
    out.text(smbdef::IPMISpecRev, "IPMI Specification Version",
             strprintf("%u.%u", bits(revision, 7, 4), bits(revision, 3, 0)));
    out.text(smbdef::I2CSlaveAddr, "I2C Slave Address", formatHex8(out.byte(0x06)));
    out.text(smbdef::NVStorageDevAddr, "NV Storage Device Address",
             storage == 0xFF ? Translate("Unavailable") : formatHex8(storage));
    out.text(smbdef::BaseAddress, "Base Address", formatHex64(base));
    out.flag(smbdef::BaseAddressMapping, "Base Address Mapping", bit(base, 0), "IO", "Memory");
    out.text(smbdef::RegisterSpacing, "Register Spacing", CodeList(kRegisterSpacings).textOf(bits(modifier, 7, 6)));
    if (bit(modifier, 3)) {
        out.flag(smbdef::IntrPolarity, "Interrupt Polarity", bit(modifier, 1), "Active High", "Active Low");
        out.flag(smbdef::IntrTrigMode, "Interrupt Trigger Mode", bit(modifier, 0), "Level", "Edge");
    }
    out.text(smbdef::IntNumber, "Interrupt Number",
             interrupt == 0 ? Translate("Unspecified") : std::to_string(interrupt));
    out.appendTo(parent);
}
