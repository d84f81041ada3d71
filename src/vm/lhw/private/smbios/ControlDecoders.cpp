// How the system is reset, locked, switched on and reached from afar: types 23, 24, 25 and 30.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kResetStates[] = {"System Reset Disabled", "System Reset Enabled"};
constexpr Text kBootOptions[] = {"Unknown", "Operating System", "System Utilities", "Do Not Reboot"};
constexpr Text kWatchdogStates[] = {"Watchdog Timer Not Present", "Watchdog Timer Present"};
constexpr Text kSecurityStates[] = {"Disabled", "Enabled", "Not Implemented", "Unknown"};
constexpr Text kConnectionStates[] = {"Disabled", "Enabled"};

// One of several settings that share a byte, and so a property.
struct Setting {
    Text label;
    unsigned highBit;
    unsigned lowBit;
    CodeList states;
};

constexpr Setting kResetCapabilities[] = {
    {"", 0, 0, kResetStates},
    {"Boot Option: ", 2, 1, kBootOptions},
    {"Boot Option on Limit: ", 4, 3, kBootOptions},
    {"", 5, 5, kWatchdogStates},
};
constexpr Setting kSecuritySettings[] = {
    {"Front Panel Reset Status: ", 1, 0, kSecurityStates},
    {"Administrator Password Status: ", 3, 2, kSecurityStates},
    {"Keyboard Password Status: ", 5, 4, kSecurityStates},
    {"Power-on Password Status: ", 7, 6, kSecurityStates},
};
constexpr Setting kConnections[] = {
    {"Inbound Connection: ", 0, 0, kConnectionStates},
    {"Outbound Connection: ", 1, 1, kConnectionStates},
};

void writeSettings(StructureWriter& out, const char* name, Text caption, std::span<const Setting> settings,
                   std::uint8_t field)
{
    std::string text;
    for (const Setting& setting : settings) {
        if (&setting != settings.data())
            text += ", ";
        text += setting.label.str() + setting.states.textOf(bits(field, setting.highBit, setting.lowBit));
    }
    out.text(name, caption, text, field);
}

} // namespace

void PrintSystemReset(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 23, smbdef::autoSystemReset, "Automatic System Reset");
    writeSettings(out, smbdef::resetCapabilities, "Reset Capabilities", kResetCapabilities, out.byte(0x04));
    out.hex16(smbdef::resetCount, "Reset Count", out.word(0x05));
    out.hex16(smbdef::resetLimit, "Reset Limit", out.word(0x07));
    out.hex16(smbdef::resetTimerInterval, "Reset Timer Interval", out.word(0x09));
    out.hex16(smbdef::resetTimeout, "Reset Timeout", out.word(0x0B));
    out.appendTo(parent);
}

void PrintHardwareSecurity(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 24, smbdef::hardwareSecurity, "Hardware Security");
    writeSettings(out, smbdef::hardwareSecuritySettings, "Hardware Security Settings", kSecuritySettings,
                  out.byte(0x04));
    out.appendTo(parent);
}

std::string BcdToAscii(unsigned char bcd, unsigned char separator)
{
    std::string text = {static_cast<char>('0' + bits(bcd, 7, 4)), static_cast<char>('0' + bits(bcd, 3, 0))};
    if (separator != 0)
        text += static_cast<char>(separator);
    return text;
}

void PrintSystemPowerControls(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kMonth = 0x04;
    constexpr std::size_t kSecond = 0x08;

    StructureWriter out(structure, strings, 25, smbdef::systemPowerControls, "System Power Controls");
    std::string time;
    for (std::size_t field = kMonth; field <= kSecond; ++field)
        time += BcdToAscii(out.byte(field), field == kSecond ? 0 : '/');
    out.text(smbdef::nextScheduledPowerOn, "Next Scheduled Power-on Month, Day, Hour, Minute, Second", time);
    out.appendTo(parent);
}

void PrintOOBRemoteAccess(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 30, smbdef::outOfBandRemoteAccess, "Out-of-band Remote Access");
    out.string(smbdef::remoteAccessMfg, "Remote Access Facility Manufacturer", 0x04);
    writeSettings(out, smbdef::remoteAccessConnections, "Remote Access Connections", kConnections, out.byte(0x05));
    out.appendTo(parent);
}
