// The words for the codes of an event. They are not translated, because ignore lists match on them: for the same
// reason the blanks at the end of two of them stay.
#include "ipmi/IPMISelLog.h"

#include "core/Strings.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

struct EventRow {
    unsigned char code;
    std::array<const char*, 15> byOffset;
};

/// By event/reading type code.
constexpr EventRow ipmisensorevent_type[] = {
    {0x01,
     {"Lower Non-critical - going low", "Lower Non-critical - going high", "Lower Critical - going low",
      "Lower Critical - going high", "Lower Non-recoverable - going low", "Lower Non-recoverable - going high",
      "Upper Non-critical - going low", "Upper Non-critical - going high", "Upper Critical - going low",
      "Upper Critical - going high", "Upper Non-recoverable - going low", "Upper Non-recoverable - going high"}},
    {0x02, {"Transition to Idle", "Transition to Active", "Transition to Busy"}},
    {0x03, {"State Deasserted", "State Asserted"}},
    {0x04, {"Predictive Failure deasserted", "Predictive Failure asserted"}},
    {0x05, {"Limit Not Exceeded", "Limit Exceeded"}},
    {0x06, {"Performance Met", "Performance Lags"}},
    {0x07,
     {"transition to OK", "transition to Non-Critical from OK", "transition to Critical from less severe",
      "transition to Non-recoverable from less severe", "transition to Non-Critical from more severe",
      "transition to Critical from Non-recoverable", "transition to Non-recoverable", "Monitor", "Informational"}},
    {0x08, {"Device Removed / Device Absent", "Device Inserted / Device Present"}},
    {0x09, {"Device Disabled", "Device Enabled"}},
    {0x0A,
     {"transition to Running", "transition to In Test", "transition to Power Off", "transition to On Line",
      "transition to Off Line", "transition to Off Duty", "transition to Degraded", "transition to Power Save",
      "Install Error"}},
    {0x0B,
     {"Fully Redundant", "Redundancy Lost", "Redundancy Degraded", "Non-redundant:Sufficient Resources from Redundant",
      "Non-redundant:Sufficient Resources from Insufficient Resources", "Non-redundant:Insufficient Resources",
      "Redundancy Degraded from Fully Redundant", "Redundancy Degraded from Non-redundant"}},
    {0x0C, {"D0 Power State", "D1 Power State", "D2 Power State", "D3 Power State"}},
};

/// By sensor type code.
constexpr EventRow ipmisensoreventspecific_type[] = {
    {0x05,
     {"General Chassis Intrusion", "Drive Bay intrusion", "I/O Card area intrusion", "Processor area intrusion",
      "LAN Leash Lost", "Unauthorized dock/undock", "FAN area intrusion"}},
    {0x06,
     {"Secure Mode (Front Panel Lockout) Violation attempt", "Pre-boot Password Violation - user password",
      "Pre-boot Password Violation attempt - setup password", "Pre-boot Password Violation - network boot password",
      "Other pre-boot Password Violation", "Out-of-band Access Password Violation"}},
    {0x07,
     {"IERR", "Thermal Trip", "FRB1/BIST failure", "FRB2/Hang in POST failure",
      "FRB3/Processor Startup/Initialization failure", "Configuration Error", "SM BIOS Uncorrectable CPU-complex Error",
      "Processor Presence detected", "Processor disabled", "Terminator Presence Detected",
      "Processor Automatically Throttled"}},
    {0x08,
     {"Presence detected", "Power Supply Failure detected", "Predictive Failure", "Power Supply input lost (AC/DC)",
      "Power Supply input lost or out-of-range", "Power Supply input out-of-range, but present",
      "Configuration error"}},
    {0x09,
     {"Power Off / Power Down", "Power Cycle", "240VA Power Down", "Interlock Power Down", "AC lost",
      "Soft Power Control Failure", "Power Unit Failure detected", "Predictive Failure"}},
    {0x0C,
     {"Correctable ECC / other correctable memory error", "Uncorrectable ECC / other uncorrectable memory error",
      "Parity", "Memory Scrub Failed (stuck bit)", "Memory Device Disabled",
      "Correctable ECC / other correctable memory error logging limit reached", "Presence detected",
      "Configuration error", "Spare"}},
    {0x0F, {"System Firmware Error", "System Firmware Hang", "System Firmware Progress"}},
    {0x10,
     {"Correctable Memory Error Logging Disabled", "Event Type Logging Disabled", "Log Area Reset/Cleared",
      "All Event Logging Disabled", "SEL Full", "SEL Almost Full"}},
    {0x11,
     {"BIOS Watchdog Reset", "OS Watchdog Reset", "OS Watchdog Shut Down", "OS Watchdog Power Down",
      "OS Watchdog Power Cycle", "OS Watchdog NMI / Diagnostic Interrupt", "OS Watchdog Expired, status only",
      "OS Watchdog pre-timeout Interrupt, non-NMI"}},
    {0x12,
     {"System Reconfigured", "OEM System Boot Event", "Undetermined system hardware failure",
      "Entry added to Auxiliary Log", "PEF Action"}},
    {0x13,
     {"Front Panel NMI / Diagnostic Interrupt", "Bus Timeout", "I/O channel check NMI", "Software NMI", "PCI PERR",
      "PCI SERR", "EISA Fail Safe Timeout", "Bus Correctable Error", "Bus Uncorrectable Error",
      "Fatal NMI (port 61h, bit 7)", "Bus Fatal Error"}},
    {0x14,
     {"Power Button pressed", "Sleep Button pressed", "Reset Button pressed", "FRU latch open",
      "FRU service request button"}},
    {0x19, {"Soft Power Control Failure"}},
    {0x1D,
     {"Initiated by power up", "Initiated by hard reset", "Initiated by warm reset", "User requested PXE boot",
      "Automatic boot to diagnostic"}},
    {0x1E,
     {"No bootable media", "Non-bootable diskette left in drive", "PXE Server not found", "Invalid boot sector",
      "Timeout waiting for user selection of boot source"}},
    {0x1F,
     {"A: boot completed", "C: boot completed", "PXE boot completed", "Diagnostic boot completed",
      "CD-ROM boot completed", "ROM boot completed", "boot completed - boot device not specified"}},
    {0x20, {"Stop during OS load / initialization", "Run-time Stop"}},
    {0x21,
     {"Fault Status asserted", "Identify Status asserted", "Slot / Connector Device installed/attached",
      "Slot / Connector Ready for Device Installation", "Slot/Connector Ready for Device Removal", "Slot Power is Off",
      "Slot / Connector Device Removal Request", "Interlock asserted", "Slot is Disabled", "Slot holds spare device"}},
    {0x22,
     {"S0 / G0 working", "S1 sleeping with system h/w & processor context maintained",
      "S2 sleeping, processor context lost", "S3 sleeping, processor & h/w context lost, memory retained",
      "S4 non-volatile sleep / suspend-to disk", "S5 / G2 soft-off",
      "S4 / S5 soft-off, particular S4 / S5 state cannot be determined", "G3 / Mechanical Off",
      "Sleeping in an S1, S2, or S3 states", "G1 sleeping", "S5 entered by override", "Legacy ON state",
      "Legacy OFF state", nullptr, "Unknown"}},
    {0x23,
     {"Timer expired, status only", "Hard Reset", "Power Down", "Power Cycle", "reserved", "reserved", "reserved",
      "reserved", "Timer interrupt"}},
    {0x24,
     {"platform generated page", "platform generated LAN alert", "Platform Event Trap generated",
      "platform generated SNMP trap, OEM format"}},
    {0x25, {"Entity Present", "Entity Absent", "Entity Disabled"}},
    {0x27, {"LAN Heartbeat Lost", "LAN Heartbeat"}},
    {0x28,
     {"sensor access degraded or unavailable", "controller access degraded or unavailable",
      "management controller off-line", "management controller unavailable"}},
    {0x29, {"battery low (predictive failure)", "battery failed", "battery presence detected"}},
    {0x2A, {"Session Activated", "Session Deactivated"}},
    {0x2B,
     {"Hardware change detected with associated Entity", "Firmware or software change detected with associated Entity",
      "Hardware incompatibility detected with associated Entity",
      "Firmware or software incompatibility detected with associated Entity",
      "Entity is of an invalid or unsupported hardware version",
      "Entity contains an invalid or unsupported firmware or software version",
      "Hardware Change detected with associated Entity was ",
      "Software or F/W Change detected with associated Entity was"}},
    {0x2C,
     {"FRU Not Installed", "FRU Inactive (in standby or hot spare state)", "FRU Activation Requested",
      "FRU Activation In Progress", "FRU Active", "FRU Deactivation Requested", "FRU Deactivation In Progress ",
      "FRU Communication Lost"}},
};

constexpr unsigned char kLastGenericEventType = 0x0C;
constexpr unsigned char kSensorSpecificEventType = 0x6F;
constexpr unsigned char kLastDescribedSensorType = 0x2C;

constexpr unsigned char kVersionChangeSensorType = 0x2B;
constexpr unsigned char kHardwareChanged = 6;
constexpr unsigned char kSoftwareChanged = 7;

const char* describe(std::span<const EventRow> rows, unsigned char code, unsigned char offset)
{
    const auto row = std::ranges::find(rows, code, &EventRow::code);
    const char* text = row != rows.end() && offset < row->byOffset.size() ? row->byOffset[offset] : nullptr;
    return text ? text : "Undefined";
}

} // namespace

std::string IPMISelLog::GetEventDescription(unsigned char sensorType, unsigned char deassertion,
                                            unsigned char eventType, unsigned char offset)
{
    if (eventType <= kLastGenericEventType)
        return describe(ipmisensorevent_type, eventType, offset);
    if (eventType != kSensorSpecificEventType || sensorType > kLastDescribedSensorType)
        return strprintf("%d Undefined", eventType);

    std::string description = describe(ipmisensoreventspecific_type, sensorType, offset);
    if (sensorType == kVersionChangeSensorType && (offset == kHardwareChanged || offset == kSoftwareChanged))
        description += deassertion ? " unsuccessful" : " successful";
    return description;
}
