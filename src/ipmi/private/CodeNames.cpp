#include "ipmi/private/CodeNames.h"

#include <span>

namespace vex::ipmi {
namespace {

constexpr const char* sensor_type[] = {
    "reserved", // 0x00
    "Temperature",
    "Voltage",
    "Current",
    "Fan",
    "Physical Security / Chassis Intrusion",
    "Platform Security",
    "Processor",
    "Power Supply", // 0x08
    "Power Unit",
    "Cooling Device",
    "Other sensor",
    "Memory",
    "Drive Slot/Bay",
    "POST Memory Resize",
    "System Firmware Progress",
    "Event Logging Disabled", // 0x10
    "Watchdog 1",
    "System Event",
    "Critical Interrupt",
    "Button",
    "Module/Board",
    "Microcontroller/Coprocessor",
    "Add-in Card",
    "Chassis", // 0x18
    "Chip Set",
    "Other FRU",
    "Cable/Interconnect",
    "Terminator",
    "System Boot Initiated",
    "Boot Error",
    "OS Boot",
    "OS Critical Stop", // 0x20
    "Slot/Connector",
    "System ACPI Power State",
    "Watchdog 2",
    "Platform Alert",
    "Entity Presence",
    "Monitor ASIC/IC",
    "LAN",
    "Management Subsystem Health", // 0x28
    "Battery",
};
static_assert(std::size(sensor_type) == 42);

constexpr const char* entityid_type[] = {
    "Unspecified", // 0x00
    "Other",
    "Unknown",
    "Processor",
    "Disk or Disk Bay",
    "Peripheral Bay",
    "System Management Module",
    "System Board",
    "Memory Module", // 0x08
    "Processor Module",
    "Power Supply",
    "Add-in Card",
    "Front Panel Board",
    "Back Panel Board",
    "Power System Board",
    "Drive Backplane",
    "System Internal Expansion Board", // 0x10
    "Other System Board",
    "Processor Board",
    "Power Unit",
    "Power Module",
    "Power Management",
    "Chassis Back Panel Board",
    "System Chassis",
    "Sub-Chassis", // 0x18
    "Other Chassis Board",
    "Disk Drive Bay",
    "Peripheral Bay",
    "Device Bay",
    "Fan/Cooling Device",
    "Cooling Unit",
    "Cable/Interconnect",
    "Memory Device", // 0x20
    "System Management Software",
    "System Firmware",
    "Operating System",
    "System Bus",
    "Group",
    "Remote Management Communication Device",
    "External Environment",
    "Battery", // 0x28
    "Processing blade",
    "Connectivity switch",
    "Processor/memory module",
    "I/O module",
    "Processor/IO module",
    "Management Controller Firmware",
    "IPMI Channel",
    "PCI Bus", // 0x30
    "PCI Express Bus",
    "SCSI Bus",
    "SATA/SAS Bus",
    "Processor/front-side bus",
    "Real Time Clock (RTC)",
};
static_assert(std::size(entityid_type) == 54);

constexpr const char* sensor_unit[] = {
    "unspecified unit", // 0x00
    "degrees C",
    "degrees F",
    "degrees K",
    "Volts",
    "Amps",
    "Watts",
    "Joules",
    "Coulombs", // 0x08
    "VA",
    "Nits",
    "lumen",
    "lux",
    "Candela",
    "kPa",
    "PSI",
    "Newton", // 0x10
    "CFM",
    "RPM",
    "Hz",
    "microsecond",
    "millisecond",
    "second",
    "minute",
    "hour", // 0x18
    "day",
    "week",
    "mil",
    "inches",
    "feet",
    "cu in",
    "cu feet",
    "mm", // 0x20
    "cm",
    "m",
    "cu cm",
    "cu m",
    "liters",
    "fluid ounce",
    "radians",
    "steradians", // 0x28
    "revolutions",
    "cycles",
    "gravities",
    "ounce",
    "pound",
    "ft-lb",
    "oz-in",
    "gauss", // 0x30
    "gilberts",
    "henry",
    "millihenry",
    "farad",
    "microfarad",
    "ohms",
    "siemens",
    "mole", // 0x38
    "becquerel",
    "PPM",
    "reserved",
    "Decibels",
    "DbA",
    "DbC",
    "gray",
    "sievert", // 0x40
    "color temp deg K",
    "bit",
    "kilobit",
    "megabit",
    "gigabit",
    "byte",
    "kilobyte",
    "megabyte", // 0x48
    "gigabyte",
    "word",
    "dword",
    "qword",
    "line",
    "hit",
    "miss",
    "retry", // 0x50
    "reset",
    "overflow",
    "underrun",
    "collision",
    "packets",
    "messages",
    "characters",
    "error", // 0x58
    "correctable error",
    "uncorrectable error",
};
static_assert(std::size(sensor_unit) == 91);

const char* nameIn(std::span<const char* const> names, std::uint8_t code)
{
    return code < names.size() ? names[code] : nullptr;
}

} // namespace

const char* sensorTypeName(std::uint8_t code)
{
    return nameIn(sensor_type, code);
}

const char* entityName(std::uint8_t code)
{
    return nameIn(entityid_type, code);
}

const char* unitName(std::uint8_t code)
{
    return nameIn(sensor_unit, code);
}

} // namespace vex::ipmi
