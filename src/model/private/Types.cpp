#include "model/Types.h"

#include "model/DefinitionStream.h"
#include "model/Mappers.h"

#include <cstdint>
#include <span>

Types* types = nullptr;

namespace {

// Stored reports and translation catalogs match on these names, so their spelling stays as it is.
struct Entry {
    const char* name;
    int value;
};

constexpr Entry kChassis[] = {
    {"Main system or external slots", 1}, {"External storage", 2}, {"Internal storage", 3}, {"Blade Chassis", 4},
    {"Distributive Power System", 5},
};

constexpr Entry kSeverities[] = {{"OK", 0}, {"Info", 2}, {"Popup", 3}, {"Repaired", 6}, {"Caution", 9}, {"Failed", 15}};

constexpr Entry kZones[] = {
    {"System", 0},     {"System Board", 1},  {"I/O board", 2},           {"CPU", 3},
    {"Memory", 4},     {"Storage", 5},       {"Removable Media Bay", 6}, {"Power Supply Bay", 7},
    {"Ambient", 8},    {"Chassis", 9},       {"Bridge Board", 10},       {"Management Board", 11},
    {"Backplane", 12}, {"Network Slot", 13}, {"Blade Slot", 14},         {"Unknown", 255},
};

constexpr Entry kActions[] = {{"Remove", 0}, {"Insert", 1}, {"Unlock", 2}, {"Lock", 3}};

// Which of the two middle states the driver means by 1 is not known, so neither claims it.
constexpr Entry kStates[] = {{"Bus Fault", 0}, {"Power Fault", 2}, {"Non-Redundant", 2}, {"Online", 3}};

constexpr Entry kConfigChanges[] = {{"Add", 0}, {"Remove", 1}};

constexpr Entry kCorrectableCpuErrors[] = {{"ECC Cache", 1}};

constexpr Entry kNonCorrectableCpuErrors[] = {
    {"Proc Parity", 7}, {"P5 IPERR", 14}, {"P5 APERR", 15}, {"P5 IEERR", 16}, {"P5 AP Check", 17}, {"CPU Local", 18},
};

constexpr Entry kAdapterErrors[] = {
    {"Wrong Type", 1},
    {"Wrong Revision", 2},
    {"General Fault", 3},
    {"Out Of Resources", 4},
    {"No Adapter", 5},
    {"Unsupported Device", 6},
    {"Wrong Bus Frequency", 7},
    {"PCIX Mode Incompatible", 8},
    {"PCIX Frequency Incompatible", 9},
};

constexpr Entry kPowerSupplyErrors[] = {
    {"No Error", 255},         {"General Failure", 0}, {"Bist Failure", 1},
    {"Fan failure", 2},        {"EProm Failure", 5},   {"VREF Failed", 6},
    {"DAC Failed", 7},         {"RAM Test Failed", 8}, {"Voltage Channel Failed", 9},
    {"Giveup On Startup", 12}, {"NVRAM Invalid", 13},  {"Calibration Table Invalid", 14},
};

constexpr Entry kConverters[] = {{"Processor", 1}, {"PCI Bus", 2}, {"IO", 3}};

constexpr Entry kAcVoltageProblems[] = {
    {"Over Voltage", 1}, {"Under Voltage", 2}, {"Line Hit", 3}, {"Brown Out", 4}, {"Power Loss", 5},
};

constexpr Entry kPowerModuleErrors[] = {{"General Failure", 0}};

constexpr Entry kShutdownCauses[] = {
    {"Fan", 1},
    {"Overheat", 2},
    {"Abort", 129},
    {"Fan Abort", 130},
    {"Temp Abort", 131},
    {"Software Power Down", 133},
    {"ASR Shutdown", 134},
};

constexpr Entry kYesNo[] = {{"Yes", 1}, {"No", 0}};

constexpr Entry kFanSpeeds[] = {{"Unknown", 0}, {"Normal", 1}, {"High", 2}, {"Off", 3}};

struct EnumerationType {
    EnumMetaDataImpl* Types::*member;
    const char* name;
    std::span<const Entry> entries;
};

constexpr EnumerationType kEnumerations[] = {
    {&Types::chassisType, "Chassis Type", kChassis},
    {&Types::severityType, "Severity Type", kSeverities},
    {&Types::zoneType, "Zone Type", kZones},
    {&Types::actionType, "Action Type", kActions},
    {&Types::statusType, "Status Type", kStates},
    {&Types::configChangeType, "Config Change Type", kConfigChanges},
    {&Types::cpuCorrectableType, "Cpu Correctable Type", kCorrectableCpuErrors},
    {&Types::cpuNonCorrectableType, "Cpu Non-Correctable Type", kNonCorrectableCpuErrors},
    {&Types::adapterErrorType, "Adapter Error Type", kAdapterErrors},
    {&Types::powerSupplyErrorType, "Power Supply Error Type", kPowerSupplyErrors},
    {&Types::converterType, "Converter Type", kConverters},
    {&Types::acVoltageType, "AC Voltage Type", kAcVoltageProblems},
    {&Types::powerModuleErrorType, "Power Module Error Type", kPowerModuleErrors},
    {&Types::shutdownCauseType, "Shutdown Cause Type", kShutdownCauses},
    {&Types::yesNoType, "YesNo Type", kYesNo},
    {&Types::fanSpeedType, "Fan Speed Type", kFanSpeeds},
};

EnumMetaDataImpl* makeEnumeration(const EnumerationType& type)
{
    std::vector<EnumMetaDataImpl::Value*> table;
    for (const Entry& entry : type.entries)
        table.push_back(new EnumMetaDataImpl::Value(entry.name, entry.value));
    table.push_back(nullptr);
    return new EnumMetaDataImpl(type.name, table.data());
}

} // namespace

template <typename Type>
Type* Types::addType(Type* type)
{
    m_ownedTypes.emplace_back(type);
    allTypes.push_back(type);
    return type;
}

PropertyMetaDataImpl* Types::addHeader(PropertyMetaDataImpl* property)
{
    m_ownedHeaders.emplace_back(property);
    return property;
}

Types::Types()
{
    byteType = addType(new IntegerMetaDataImpl("Byte", 0, UINT8_MAX));
    wordType = addType(new IntegerMetaDataImpl("Word", 0, UINT16_MAX));
    doubleWordType = addType(new IntegerMetaDataImpl("DoubleWord", 0, UINT32_MAX));
    for (const EnumerationType& type : kEnumerations)
        this->*type.member = addType(makeEnumeration(type));
    stringType = addType(new StringMetaDataImpl);
    timeStampType = addType(new TimeStampMetaDataImpl);

    chassisStruct = addType(STRUCTURE("Chassis"));
    chassisStruct->addProperty(PROPERTY("Chassis Type", chassisType, new IntMapper<unsigned char>(0)));
    chassisStruct->addProperty(PROPERTY("Chassis Id", byteType, new IntMapper<unsigned char>(1)));
    chassisStruct->addProperty(PROPERTY("Chassis Port", byteType, new IntMapper<unsigned char>(2)));

    severityProperty = addHeader(PROPERTY("Severity", severityType, new IntMapper<unsigned char>(19)));
    countProperty = addHeader(PROPERTY("Count", doubleWordType, new IntMapper<unsigned int>(36)));
    initialUpdateProperty = addHeader(PROPERTY("initialUpdate", timeStampType, new TimeStampMapper(24)));
    lastUpdateProperty = addHeader(PROPERTY("lastUpdate", timeStampType, new TimeStampMapper(30)));
}
