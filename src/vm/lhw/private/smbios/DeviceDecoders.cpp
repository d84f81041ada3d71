// Built-in devices: types 10, 21 and 22.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kOnBoardTypes[] = {"",         "Other",      "Unknown", "Video", "SCSI Controller",
                                  "Ethernet", "Token Ring", "Sound"};

constexpr Text kPointingTypes[] = {
    "",          "Other",        "Unknown",        "Mouse", "Track Ball", "Track Point", "Glide Point",
    "Touch Pad", "Touch Screen", "Optical Sensor",
};
constexpr CodeText kPointingInterfaces[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Serial"},
    {0x04, "PS/2"},
    {0x05, "Infrared"},
    {0x06, "HIL"},
    {0x07, "Bus Mouse"},
    {0x08, "ADB (Apple Desktop Bus)"},
    {0xA0, "Bus Mouse DB-9"},
    {0xA1, "Bus Mouse micro-DIN"},
    {0xA2, "USB"},
};

constexpr Text kChemistries[] = {
    "",         "Other",           "Unknown", "Lead Acid", "Nickel Cadmium", "Nickel Metal Hydride", "Lithium-ion",
    "Zinc Air", "Lithium Polymer",
};

std::string onBoardDeviceText(std::uint8_t field, XmlObject& report)
{
    const std::string state = Translate(bit(field, 7) ? "Enabled" : "Disabled") + ", ";
    const unsigned code = bits(field, 6, 0);
    if (const auto type = CodeList(kOnBoardTypes).find(code))
        return state + *type;

    reportInvalidRecord(report, vex::formatTranslated("record type: %d, device type: %02xh", 10, code));
    return state + invalidCode(code);
}

// Unlike in other lists, the codes in the gap are undetermined too.
std::string pointingInterfaceText(std::uint8_t code)
{
    const std::string text = CodeList(kPointingInterfaces).textOf(code);
    return text.empty() && code != 0 ? Translate("Undetermined") : text;
}

} // namespace

void PrintOnBoardDevicesInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kDeviceSize = 2;

    StructureWriter out(structure, strings, 10, smbdef::onboardDevicesInfo, "OnBoard Devices Information");
    for (std::size_t device = 0x04; out.covers(device, kDeviceSize); device += kDeviceSize) {
        out.text(smbdef::deviceType, "Device Type", onBoardDeviceText(out.byte(device), parent), out.byte(device));
        out.string(smbdef::deviceDescription, "Device Description", device + 1);
    }
    out.appendTo(parent);
}

void PrintBuiltInPointingDevice(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 21, smbdef::builtInPointingDevice, "Built-in Pointing Device");
    const std::uint8_t interface = out.byte(0x05);
    out.choice(smbdef::pointingDeviceType, "Pointing Device Type", kPointingTypes, out.byte(0x04));
    out.text(smbdef::pointingDeviceInterfaceType, "Pointing Device Interface Type", pointingInterfaceText(interface),
             interface);
    out.hex16(smbdef::pointingDeviceButtons, "Pointing Device Button Count", out.byte(0x06));
    out.appendTo(parent);
}

void PrintPortableBattery(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 22, smbdef::portableBattery, "Portable Battery");
    const unsigned multiplier = out.covers(0x15, 1) ? out.byte(0x15) : 1;
    out.string(smbdef::batteryLocation, "Battery Location", 0x04);
    out.string(smbdef::batteryManufacturer, "Battery Manufacturer", 0x05);
    out.string(smbdef::batteryMfgDate, "Portable Manufacture Date", 0x06);
    out.string(smbdef::batterySerialNo, "Portable Serial Number", 0x07);
    out.string(smbdef::batteryDevName, "Portable Device Name", 0x08);
    out.choice(smbdef::deviceChemistry, "Portable Device Chemistry", kChemistries, out.byte(0x09));
    out.hex16(smbdef::designCapacity, "Design Capacity (mWatt-hours)", out.word(0x0A) * multiplier);
    out.hex16(smbdef::designVoltage, "Design Voltage (mVolts)", out.word(0x0C));
    out.string(smbdef::sbdsVersion, "SBDS Version Number", 0x0E);
    out.text(smbdef::batteryDataMaxError, verbatim("Maximum Error in Watt-hour Data"),
             strprintf("%d percent", out.byte(0x0F)));
    out.hex16(smbdef::sbdsSerialNo, "SBDS Serial Number", out.word(0x10));
    out.hex16(smbdef::sbdsMfgDate, "SBDS Manufacture Date", out.word(0x12));
    out.string(smbdef::sbdsDevChemistry, "SBDS Device Chemistry", 0x14);
    out.hex16(smbdef::designCapacityMultiplier, "Design Capacity Multiplier", out.byte(0x15));
    out.hex32(smbdef::oemSpecific, "OEM Specific Information", out.dword(0x16));
    out.appendTo(parent);
}
