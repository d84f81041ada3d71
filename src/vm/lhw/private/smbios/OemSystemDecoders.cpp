// OEM structures that say which system this is and what it has: types 11, 195, 196, 198, 204, 207 and 210.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kLcdTypes[] = {"Unknown LCD type", "4x16 LCD", "2x20 LCD"};
constexpr Text kSystemTypes[] = {"Unknown", "Server", "Workstation", "Desktop", "Portable"};
constexpr Text kHoodStatuses[] = {"Disabled", "Notify User", "Reserved", "Setup Password", "Hood Not Supported"};

void writeSystemType(StructureWriter& out)
{
    constexpr Text kCaption = "System Type";

    if (!out.covers(0x0A, 1))
        out.text(smbdef::SystemType, kCaption, Translate("Server"));
    else if (out.byte(0x0A) >= std::size(kSystemTypes))
        out.text(smbdef::SystemType, kCaption, Translate("Reserved"));
    else
        out.choice(smbdef::SystemType, kCaption, kSystemTypes, out.byte(0x0A));
}

} // namespace

void PrintType11VantorProductID(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 11, smbdef::productID, "Product ID Information");
    if (out.byte(0x04) != 1)
        return;
    out.text(smbdef::productID, "Product ID", strings[1]);
    out.appendTo(parent);
}

void PrintType195ServerSystemID(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    // The machine's identifier is read back from the last four characters of this window.
    constexpr std::size_t kWindowStart = 5;
    constexpr std::size_t kWindowLength = 11;

    StructureWriter out(structure, strings, 195, smbdef::ServerSystemID, "Server System ID");
    const vex::ByteView identification(out.stringAt(0x04));
    out.text(smbdef::ServerSystemID, "Server System ID", std::string(identification.text(kWindowStart, kWindowLength)));
    out.appendTo(parent);
}

void PrintType196VantorSystemInformation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 196, smbdef::VantorSystemInformation, "System Information");
    const std::uint8_t display = out.byte(0x04);
    const unsigned type = bits(display, 3, 1);
    out.flag(smbdef::LcdPresent, "LCD Present Flag", bit(display, 0), "LCD present",
             "LCD not present or not supported");
    out.text(smbdef::LCDType, "LCD Type", CodeList(kLcdTypes).find(type).value_or(Translate("Reserved LCD type")),
             type);
    out.decimal(smbdef::LcdRevision, "LCD Revision", bits(display, 6, 4));
    out.flag(smbdef::LcdAlertSuppression, "LCD Alert Suppression", bit(display, 7), "LCD Alert Suppression support",
             "LCD Suppression not supported");
    out.appendTo(parent);
}

void PrintType198VantorManagementAgentInformation(unsigned char* structure, std::string* strings, int,
                                                  XmlObject& parent)
{
    StructureWriter out(structure, strings, 198, smbdef::VantorManagementAgentInformation,
                        "Management Agent Information");
    const std::uint8_t features = out.byte(0x04);
    out.flag(smbdef::PowerOnPasswordSupported, "Power On Password Supported", bit(features, 0));
    out.flag(smbdef::NetworkServerModeSupported, "Network Server Mode Supported", bit(features, 1));
    out.flag(smbdef::FloppyBootDisableSupported, "Floppy Boot Disable Supported", bit(features, 2));
    out.flag(smbdef::ScreenBlankSupported, "Screen Blank Supported", bit(features, 3));
    out.flag(smbdef::KeyboardLockSupported, "Keyboard Lock Supported", bit(features, 4));
    out.decimal(smbdef::ECCErrorThreshold, "ECC Error Threshold", out.word(0x06));
    out.decimal(smbdef::ECCWarrantyThresholdInterval, "ECC Error Threshold Interval in minutes", out.word(0x08));
    writeSystemType(out);
    out.appendTo(parent);
}

void PrintType204SystemRackLocator(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 204, smbdef::SystemRackLocator, "System Rack Locator");
    out.decimal(smbdef::SystemRackLocatorHandle, "System Rack Locator Handle", out.word(0x02));
    out.string(smbdef::RackName, "Rack Name", 0x04);
    out.string(smbdef::EnclosureName, "Enclosure Name", 0x05);
    out.string(smbdef::EnclosureModel, "Enclosure Model", 0x06);
    out.string(smbdef::EnclosureSystemBay, "Enclosure System Bay", 0x07);
    out.decimal(smbdef::EnclosureSystemBayQuantity, "Enclosure System Bay Quantity", out.byte(0x08));
    out.decimal(smbdef::EnclosureSystemBaysConsumedBySystem, "Enclosure System Bays Consumed By System",
                out.byte(0x09));
    out.appendTo(parent);
}

void PrintType207HoodSensorExtensions(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 207, smbdef::VantorHoodSensorExtensions207, "Hood Sensor Extensions");
    const std::uint32_t time = out.dword(0x05);
    out.choice(smbdef::HOODsensorstatus, "Hood Sensor Status", kHoodStatuses, out.byte(0x04));
    out.decimal(smbdef::hood_year, "Year", bits(time, 30, 24));
    out.decimal(smbdef::hood_month, "Month", bits(time, 23, 20));
    out.decimal(smbdef::hood_day, "Day", bits(time, 19, 15));
    out.decimal(smbdef::hood_hour, "Hour", bits(time, 14, 10));
    out.decimal(smbdef::hood_minute, "Minute", bits(time, 9, 4));
    out.decimal(smbdef::hood_second, "Second", 2UL * bits(time, 3, 0));
    out.appendTo(parent);
}

void PrintType210ZQXPowerConsumption(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 210, smbdef::ZQXPowerConsumption210, "Power Consumption");
    out.hex16(smbdef::powerusage, "Power usage", out.word(0x04));
    out.hex16(smbdef::powerusagelowPstate, "Power usage low P-state", out.word(0x06));
    out.hex16(smbdef::powerusagehighPROCHOT, "Power usage high PROCHOT P-state", out.word(0x08));
    out.hex16(smbdef::powerusagelowPROCHOT, "Power usage low PROCHOT P-state", out.word(0x0A));
    out.appendTo(parent);
}
