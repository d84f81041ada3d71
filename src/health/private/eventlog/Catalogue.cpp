// What every record of the event log means. Offsets count from the start of the request that carries the record, so
// the payload begins at 40. Stored reports and translation catalogs match on these names, misspelt or not.
#include "health/HealthDriverFacade.h"

#include "health/private/Fields.h"

using namespace vex;

namespace {

struct RecordType {
    unsigned code;
    const char* name;
    Field fields[7];
};

struct EventClass {
    unsigned id;
    const char* name;
    std::span<const RecordType> recordTypes;
};

constexpr Encoding kText = kEncoding<&Types::stringType, StringMapper>;
/// The port of a SAS enclosure. The next field follows its two characters without a zero byte.
constexpr Encoding kPort = kEncoding<&Types::stringType, StringMapper, 2>;
constexpr Encoding kZone = kEncoding<&Types::zoneType>;
constexpr Encoding kAction = kEncoding<&Types::actionType>;
constexpr Encoding kStatus = kEncoding<&Types::statusType>;
constexpr Encoding kConfigChange = kEncoding<&Types::configChangeType>;
constexpr Encoding kCorrectable = kEncoding<&Types::cpuCorrectableType>;
constexpr Encoding kNonCorrectable = kEncoding<&Types::cpuNonCorrectableType>;
constexpr Encoding kAdapterError = kEncoding<&Types::adapterErrorType>;
constexpr Encoding kSupplyError = kEncoding<&Types::powerSupplyErrorType>;
constexpr Encoding kModuleError = kEncoding<&Types::powerModuleErrorType>;
constexpr Encoding kConverter = kEncoding<&Types::converterType>;
constexpr Encoding kAcVoltage = kEncoding<&Types::acVoltageType>;
constexpr Encoding kShutdownCause = kEncoding<&Types::shutdownCauseType>;

constexpr Field kChassis{"Chassis", kEncoding<&Types::chassisStruct, StructMapper>, 40};
constexpr Field kFreeText{"Text", kText, 40};

constexpr Field chassisName(unsigned offset)
{
    return {"Chassis Name", kText, offset};
}

// clang-format off

constexpr RecordType kEnvironment[] = {
    {1, "Overheat", {kChassis, {"Zone Id", kByte, 43}, {"Fan Zone Type", kZone, 44}, {"Temp", kByte, 45},
                     chassisName(46)}},
    {2, "Fan Failed", {kChassis, {"Fan Id", kByte, 43}, {"Fan Zone Type", kZone, 44}, chassisName(45)}},
    {3, "Door Opened", {kChassis, {"Door Id", kByte, 43}, {"Fan Zone Type", kZone, 44}, chassisName(45)}},
    {4, "Fan Removed", {kChassis, {"Fan Id", kByte, 43}, {"Fan Zone Type", kByte, 44}}},
    {5, "Fan Inserted", {kChassis, {"Fan Id", kByte, 43}, {"Fan Zone Type", kByte, 44}, chassisName(45)}},
    {6, "Fans Not Reduntant", {kChassis, {"Fan Zone Type", kByte, 43}, chassisName(44)}},
    {7, "Fans Not Reduntant Shared", {kChassis, {"Fan Zone Type", kByte, 43}, {"Shared Fan Zone Type", kByte, 44},
                                      chassisName(45)}},
    {11, "Fan Failed SAS", {kChassis, {"Fan Id", kByte, 43}, {"Fan Zone Type", kByte, 44}, {"Port Id", kPort, 45},
                            {"Box", kByte, 47}, chassisName(48)}},
    {12, "Overheat SAS", {kChassis, {"Sensor Id", kByte, 43}, {"Zone Type", kByte, 44}, {"Port Id", kPort, 45},
                          {"Box", kByte, 47}, chassisName(48)}},
};

constexpr RecordType kMainMemory[] = {
    {1, "Corrected", {{"Slot", kByte, 40}, {"Module", kByte, 41}, {"Serial Number", kText, 42}}},
    {2, "Non-Corrected", {{"Slot", kByte, 40}, {"Module", kByte, 41}, {"Serial Number", kText, 42}}},
    {4, "User Action", {{"Slot", kByte, 40}, {"Action", kAction, 41}}},
    {5, "Hardware Stat", {{"Slot", kByte, 40}, {"Status", kStatus, 41}}},
    {6, "Config Error", {{"Slot", kByte, 40}, {"Module", kByte, 41}}},
    // "Size" overlaps "Action". That can hardly be right, but where it truly lies is not known.
    {7, "Config Change", {{"Slot", kByte, 40}, {"Action", kConfigChange, 41}, {"Size", kWord, 41}}},
    {8, "Spare Engaged", {{"Slot", kByte, 40}, {"Module", kByte, 41}}},
    {9, "Mirror Engaged", {{"Socket", kByte, 41}}},
    {17, "Memory Board Failure", {{"Slot", kByte, 40}}},
    {18, "Uncorrectable Memory Error detected by ROM-based memory validation",
     {{"Board", kByte, 40}, {"Module", kByte, 41}, {"Bank", kByte, 42}, {"Serial Number", kText, 44}}},
};

constexpr RecordType kCacheMemory[] = {
    {1, "Accel Error", {{"Socket", kByte, 40}}},
};

constexpr RecordType kCpu[] = {
    {1, "Corrected", {{"Socket", kByte, 40}, {"Slot", kByte, 41}, {"Type", kCorrectable, 42}}},
    {2, "Non-Corrected", {{"Socket", kByte, 40}, {"Slot", kByte, 41}, {"Type", kNonCorrectable, 42}}},
};

constexpr RecordType kHostBus[] = {
    {1, "Non-Corrected", {{"Error", kByte, 40}}},
};

constexpr RecordType kEisaBus[] = {
    {1, "Master Timeout", {{"Slot", kByte, 40}}},
    {2, "Slave Timeout", {}},
    {3, "Board Timeout", {{"Slot", kByte, 40}}},
    {4, "Refresh NMI", {}},
};

constexpr RecordType kPciBus[] = {
    {1, "Bus Error", {{"Slot", kByte, 43}, {"Bus", kByte, 44}, {"Device", kByte, 45}, {"Function", kByte, 46}}},
};

constexpr RecordType kExpansionSlot[] = {
    {1, "Switch Open", {kChassis, {"Slot", kByte, 43}}},
    {2, "Switch Closed", {}},
    {3, "Power On", {}},
    {4, "Power Off", {}},
    {5, "Fatal Power Fault", {}},
    {6, "Power Up Fault", {}},
    {7, "Power Loss", {}},
    {8, "Cannot Config", {kChassis, {"Slot", kByte, 43}, {"Error", kAdapterError, 44}}},
    {9, "Board Failure", {}},
};

constexpr RecordType kPost[] = {
    {1, "Post Error", {{"Error", kByte, 40}, {"Message", kText, 41}}},
};

constexpr RecordType kPowerSupply[] = {
    {1, "Failure", {kChassis, {"Error", kSupplyError, 44}, chassisName(45)}},
    {2, "Battery Low", {kChassis}},
    {3, "Module Failed", {kChassis, {"Slot", kByte, 43}, {"Converter", kByte, 44}, {"ConverterType", kConverter, 45}}},
    {4, "Removed", {kChassis, {"ID", kByte, 43}, chassisName(44)}},
    {5, "Inserted", {kChassis, {"ID", kByte, 43}, chassisName(44)}},
    {6, "Not Redundant", {kChassis, chassisName(43)}},
    {7, "Modules Not Redundant", {kChassis, {"Slot", kByte, 43}, {"Converter", kByte, 44},
                                  {"ConverterType", kConverter, 45}, chassisName(46)}},
    {8, "AC Voltage Problem", {kChassis, {"Error", kAcVoltage, 44}, chassisName(45)}},
    {9, "AC Voltage Overload", {kChassis, {"Voltage", kByte, 44}, chassisName(45)}},
    {10, "Powered", {kChassis, {"Voltage", kByte, 43}, chassisName(44)}},
    {11, "Unpowered", {kChassis, {"Voltage", kByte, 43}, chassisName(44)}},
    {12, "Module Failure", {kChassis, {"ID", kByte, 43}, {"Error", kModuleError, 44}, chassisName(45)}},
    {13, "Module Removed", {kChassis, {"ID", kByte, 43}, chassisName(44)}},
    {14, "Module Inserted", {kChassis, {"ID", kByte, 43}, chassisName(44)}},
    {15, "Module Not Redundant", {kChassis, chassisName(43)}},
    {16, "Module Overload", {kChassis, {"ID", kByte, 43}, {"Voltage", kByte, 44}, chassisName(45)}},
    {20, "SAS Power Supply Failure", {kChassis, {"ID", kByte, 43}, {"Port Id", kPort, 44}, {"Box", kByte, 46},
                                      chassisName(47)}},
};

constexpr RecordType kAsr[] = {
    {1, "Reset", {}},
    {2, "Lockup Detected", {{"Message", kText, 40}}},
    {3, "Reset Limit", {}},
};

constexpr RecordType kOperatingSystem[] = {
    {1, "System Crash", {{"Message", kText, 40}}},
    {2, "Auto Shutdown", {{"Cause", kShutdownCause, 40}}},
    {3, "Exception", {{"Exception Number", kByte, 40}, {"Cause", kText, 41}}},
    {4, "NMI Dump Switch", {}},
};

constexpr RecordType kDiags[] = {
    {0, "Unknown", {kFreeText}},
    {1, "Processor", {kFreeText}},
    {2, "Memory", {kFreeText}},
    {3, "Keyboard", {kFreeText}},
    {4, "Printer", {kFreeText}},
    {5, "Video", {kFreeText}},
    {6, "Floppy", {kFreeText}},
    {7, "Mouse", {kFreeText}},
    {11, "Serial/IR", {kFreeText}},
    {12, "Modem", {kFreeText}},
    {17, "Hard Drive", {kFreeText}},
    {18, "CDROM", {kFreeText}},
    {19, "Tape", {kFreeText}},
    {21, "Second Processor", {kFreeText}},
    {24, "EGA/VGA", {kFreeText}},
    {26, "TREK", {kFreeText}},
    {33, "Audio", {kFreeText}},
    {34, "Multimedia", {kFreeText}},
    {35, "PCMCIA", {kFreeText}},
    {37, "PCI", {kFreeText}},
    {39, "Multimedia", {kFreeText}},
    {40, "TV Tuner", {kFreeText}},
    {41, "SCSI Disk Controller", {kFreeText}},
    {42, "Fiber Channel", {kFreeText}},
    {51, "Plasma Video", {kFreeText}},
    {60, "Netcard", {kFreeText}},
    {62, "Windows Modem", {kFreeText}},
    {65, "SCSI/CD/Tape", {kFreeText}},
    {70, "System Monitor", {kFreeText}},
    {80, "Utility", {kFreeText}},
    {83, "APM", {kFreeText}},
    {84, "Asset", {kFreeText}},
    {85, "Software Download", {kFreeText}},
    {87, "Control", {kFreeText}},
    {89, "Netdiag", {kFreeText}},
    {90, "Front-end", {kFreeText}},
    {98, "Kernel", {kFreeText}},
    {99, "TSR - Fault Handler", {kFreeText}},
    {255, "Diagnostic Note", {kFreeText}},
};

constexpr RecordType kNetworkAdapter[] = {
    {1, "Adapter Check", {kChassis, {"Slot", kByte, 43}, chassisName(44)}},
    {2, "Link Down", {kChassis, {"Slot", kByte, 43}, chassisName(44)}},
    {3, "Transmit Timeout", {kChassis, {"Slot", kByte, 43}, chassisName(44)}},
    {4, "Not Redundant", {kChassis, {"Slot", kByte, 43}, chassisName(44)}},
};

constexpr RecordType kScsi[] = {
    {1, "Control Failed", {}},
    {2, "Device Failed", {}},
    {3, "Control Not Redundant", {}},
};

constexpr RecordType kDriveArray[] = {
    {1, "Control Failed", {kChassis, {"Slot", kByte, 43}, chassisName(44)}},
    {2, "Device Failed", {kChassis, {"Bay", kByte, 43}, chassisName(44)}},
    {3, "Accel Failed", {}},
    {4, "Control Not Redundant", {kChassis, chassisName(43)}},
    {7, "SAS Array Device Failed", {kChassis, {"Bay", kByte, 43}, {"Port Id", kPort, 44}, {"Box", kByte, 46},
                                    chassisName(47)}},
    {8, "SAS Array Physical Error", {kChassis, {"Port Id", kPort, 43}, {"Box", kByte, 45},
                                     {"Expander Number", kByte, 46}, {"Expander Physical Number", kByte, 47},
                                     chassisName(48)}},
};

constexpr RecordType kUnrecoverable[] = {
    {1, "NMI", {}},
    {2, "BINIT", {}},
};

constexpr RecordType kMaintenance[] = {
    {2, "Note", {kFreeText}},
    {1, "KEL Cleared", {kFreeText}},
};

constexpr RecordType kInfrastructure[] = {
    {2, "Manual Override Error", {kChassis, {"Blade Number", kByte, 43}, chassisName(44)}},
    {24, "Enclosure Chassis Error", {kChassis, {"Location", kByte, 43}, {"Sub Location", kByte, 44},
                                     {"Error", kByte, 45}}},
    {25, "Enclosure Infrastructure Firmware Mismatch",
     {kChassis, {"Current Major", kByte, 43}, {"Current Minor", kByte, 44}, {"Required Major", kByte, 45},
      {"Required Minor", kByte, 46}, {"ICMB Number", kWord, 47}, chassisName(49)}},
};

// clang-format on

constexpr EventClass kClasses[] = {
    {2, "Machine Environment", kEnvironment},
    {3, "Main Memory", kMainMemory},
    {4, "Cache Memory", kCacheMemory},
    {5, "CPU", kCpu},
    {6, "Host Bus", kHostBus},
    {7, "Eisa Bus", kEisaBus},
    {8, "PCI Bus", kPciBus},
    {9, "Expansion Slot", kExpansionSlot},
    {10, "POST", kPost},
    {11, "Power Supply", kPowerSupply},
    {12, "Ups", {}},
    {13, "ASR", kAsr},
    {14, "Operating System", kOperatingSystem},
    {15, "Diags", kDiags},
    {17, "Network Adapter", kNetworkAdapter},
    {18, "SCSI", kScsi},
    {19, "Drive Array", kDriveArray},
    {20, "Unrecoverable System Error", kUnrecoverable},
    {32, "System Revision", {}},
    {33, "Maintenance", kMaintenance},
    {34, "Infrastructure Environment", kInfrastructure},
};

// Any other record shows the class and the code from its header.
constexpr RecordType kUnknown[] = {{0, "Unknown", {{"Class", kWord, 20}, {"Code", kWord, 22}}}};
constexpr EventClass kFallbackClass{0, "Unknown", kUnknown};

void streamClass(DefinitionStream& stream, const EventClass& eventClass)
{
    stream << CLASS(eventClass.name, eventClass.id);
    for (const RecordType& type : eventClass.recordTypes)
        streamFields(stream << RECORD(type.name, type.code), type.fields);
}

} // namespace

void HealthDriverFacadeImpl::initKEL()
{
    if (m_fallbackRecordType)
        return;

    DefinitionStream fallback;
    streamClass(fallback, kFallbackClass);
    m_fallbackClass.reset(fallback.currentClass);
    m_fallbackRecordType = fallback.currentRecordType;

    DefinitionStream catalogue;
    for (const EventClass& eventClass : kClasses)
        streamClass(catalogue, eventClass);
    updateClasses(&catalogue);
}
