#include "health/Sensors.h"

#include "core/DebugOutput.h"
#include "health/private/DataTables.h"
#include "health/private/Fields.h"

using namespace vex;

StructMetaData* TempImpl::mdCommon = nullptr;
StructMetaData* FanSlotImpl::mdCommon = nullptr;
StructMetaData* FanSlotImpl::mdFanBasic = nullptr;
StructMetaData* PowerSlotImpl::mdCommon = nullptr;

namespace {

constexpr Encoding kYesNo = kEncoding<&Types::yesNoType>;

constexpr Field kCommonFields[] = {
    {"ID", kByte, 5},
    {"Location Designator", kWord, 7},
    {"Device State", kWord, 1},
};

constexpr Field kTempFields[] = {
    {"Present", kYesNo, 0},         {"Temperature Valid", kYesNo, 1}, {"Temperature", kByte, 2},
    {"Threshold Valid", kYesNo, 3}, {"Threshold", kByte, 4},
};

constexpr Field kFanFields[] = {
    {"Speed", kEncoding<&Types::fanSpeedType>, 6},
    {"Fan Speed", kByte, 8},
};

constexpr Field kPowerFields[] = {
    {"Present", kYesNo, 0},
    {"Severity", kEncoding<&Types::severityType>, 33},
};

constexpr Field kMemoryFields[] = {
    {"Number of modules", kDoubleWord, 0},
    {"Number of cartridges", kDoubleWord, 4},
    {"Supports hotplug", kDoubleWord, 8},
    {"Supports raid", kDoubleWord, 12},
    {"Supports online spare", kDoubleWord, 16},
    {"Supports single board mirrored", kDoubleWord, 20},
    {"Configured for raid", kDoubleWord, 24},
    {"Configured for online spare", kDoubleWord, 28},
    {"Configured for single board mirrored", kDoubleWord, 32},
    {"Supports hot add", kDoubleWord, 36},
    {"Configured for hot add", kDoubleWord, 40},
    {"Supports hot remove", kDoubleWord, 44},
    {"Configured for hot remove", kDoubleWord, 48},
    {"Supports verify", kDoubleWord, 52},
    {"Configured for verify", kDoubleWord, 56},
    {"Supports delay add", kDoubleWord, 60},
    {"Configured for delay add", kDoubleWord, 64},
    {"Supports RIV rate", kDoubleWord, 68},
    {"Configured RIV rate", kDoubleWord, 72},
    {"Supports alarm quiet", kDoubleWord, 76},
    {"Configured for alarm quiet", kDoubleWord, 80},
    {"Supports advanced ECC", kDoubleWord, 84},
    {"Configured for advanced ecc", kDoubleWord, 88},
    {"Supports dual board mirrored", kDoubleWord, 92},
    {"Configured for dual board mirrored", kDoubleWord, 96},
};

// The bits of "Device State". The second means opposite things for a fan and for a power supply.
constexpr int kPresent = 0x01;
constexpr int kFanIsOk = 0x02;
constexpr int kSupplyHasFault = 0x02;
constexpr int kHasPartner = 0x04;

constexpr int kZoneMask = 0x1F;
constexpr int kNoReading = 255;

constexpr std::uint32_t kSetThresholdCommand = 358;

struct ThresholdBlock {
    std::uint8_t header[2] = {1, 1};
    std::uint8_t sensor = 0;
    std::uint8_t reserved1[6] = {};
    std::uint8_t threshold = 0;
    std::uint8_t valid = 1;
    std::uint8_t reserved2[6] = {};
};
static_assert(sizeof(ThresholdBlock) == 17 && offsetof(ThresholdBlock, threshold) == 9);

std::unique_ptr<StructMetaData> define(const char* name, std::span<const Field> fields)
{
    std::unique_ptr<StructMetaDataImpl> definition(STRUCTURE(name));
    DefinitionStream stream;
    streamFields(stream << definition.get(), fields);
    return definition;
}

/// Empty values for a definition that all objects of a class share, and that the first of them makes.
std::unique_ptr<StructDataImpl> makeValues(StructMetaData*& shared, const char* name, std::span<const Field> fields)
{
    if (!shared)
        shared = define(name, fields).release();
    auto values = std::make_unique<StructDataImpl>(shared);
    HealthDriverFacadeImpl::fillStruct(values.get(), shared);
    return values;
}

/// Maps an entry of the table into the values, and answers it.
template <typename Reply>
std::optional<Reply> refresh(StructData& values, const ScopedHealthDevice& device, DataTable<Reply> table,
                             unsigned index)
{
    std::optional<Reply> reply = readTable(device, table, index);
    if (reply)
        StructMapper(0).readFromStruct(&*reply, &values, 0);
    return reply;
}

void traceReading(const char* prefix, unsigned index, int present, StructData& sensor)
{
    dbgprintf("%stemp %d- ucDataAvailable=%d -Temperature=%d -Threshold=%d\n", prefix, index, present,
              integerOf(sensor, "Temperature"), integerOf(sensor, "Threshold"));
}

} // namespace

// Temperature sensors

TempImpl::TempImpl()
    : m_definition(define("Temp", kTempFields)), m_common(makeValues(mdCommon, "Common", kCommonFields))
{
    setType(m_definition.get());
    HealthDriverFacadeImpl::fillStruct(this, m_definition.get());
}

void TempImpl::update(unsigned index)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened())
        return;
    if (refresh(*this, device, table::kTemp, index)) {
        traceReading("", index, integerOf(*this, "Present"), *this);
        dbgprintf("debug1\n");
    }
    refresh(*m_common, device, table::kTempCommon, index);
}

bool TempImpl::isDataAvailable()
{
    return integerOf(*this, "Present") != 0;
}

bool TempImpl::isTemperatureValid()
{
    return integerOf(*this, "Temperature Valid") != 0 && integerOf(*this, "Temperature") != kNoReading;
}

bool TempImpl::isOverThreshold()
{
    return isOverThresholdWithOffset(0);
}

bool TempImpl::isOverThresholdWithOffset(int offset)
{
    const int temperature = integerOf(*this, "Temperature");
    return isTemperatureValid() && temperature != 0 && integerOf(*this, "Threshold Valid") != 0 &&
           integerOf(*this, "Threshold") - temperature < offset;
}

bool TempImpl::isSensorAvailable()
{
    return integerOf(*m_common, "Device State") & kPresent;
}

int TempImpl::combinedZoneData()
{
    const int location = integerOf(*m_common, "Location Designator");
    dbgprintf("LOCATIONDESIGNATOR Temp=%x\n", location);
    return location;
}

bool TempImpl::getTemps(unsigned index, unsigned char* temperature, unsigned char* threshold)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened() || !refresh(*this, device, table::kTemp, index))
        return false;
    if (!isDataAvailable()) {
        traceReading("getemps  failed ", index, 0, *this);
        return false;
    }

    *temperature = static_cast<unsigned char>(integerOf(*this, "Temperature"));
    *threshold = static_cast<unsigned char>(integerOf(*this, "Threshold"));
    traceReading("getemps ", index, 1, *this);
    return true;
}

bool TempImpl::setThreshold(unsigned sensor, unsigned threshold)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened())
        return false;

    dbgprintf("threshold to set sensor %d = %d\n", sensor, threshold);
    ThresholdBlock block;
    block.sensor = static_cast<std::uint8_t>(sensor - 1);
    block.threshold = static_cast<std::uint8_t>(threshold);
    _DRIVER_REQUEST request =
        tableRequest({kSetThresholdCommand, 0, 0, sizeof block, &block}, _DRIVER_REQUEST::Class::TemperatureThreshold);

    dbgprintf("high limit for sensor %d+1 before call = %d\n", block.sensor, block.threshold);
    if (!device.submit(request)) {
        dbgprintf("new threshold for sensor %d failed\n", sensor);
        return false;
    }
    dbgprintf("new high limit for sensor %d = %x valid = %x\n", sensor, block.threshold, block.valid);
    return true;
}

// Fan slots

FanSlotImpl::FanSlotImpl()
    : m_common(makeValues(mdCommon, "Common", kCommonFields)),
      m_fanBasic(makeValues(mdFanBasic, "FanBasic", kFanFields))
{}

Enumeration<PropertyData*> FanSlotImpl::getProperties()
{
    Enumeration<PropertyData*> parts[] = {m_common->getProperties(), m_fanBasic->getProperties()};
    return createNestedEnumeration(parts, std::size(parts));
}

PropertyData* FanSlotImpl::getProperty(std::string name)
{
    PropertyData* property = m_common->getProperty(name);
    return property ? property : m_fanBasic->getProperty(std::move(name));
}

void FanSlotImpl::update(unsigned index)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened())
        return;
    refresh(*m_fanBasic, device, table::kFanBasic, index);
    refresh(*m_common, device, table::kFanCommon, index);
}

int FanSlotImpl::redundantPartner()
{
    return integerOf(*m_common, "Device State") & kHasPartner ? 1 : 0;
}

bool FanSlotImpl::isStatusOK()
{
    return integerOf(*m_common, "Device State") & kFanIsOk;
}

bool FanSlotImpl::isPresent()
{
    return integerOf(*m_common, "Device State") & kPresent;
}

int FanSlotImpl::zoneLocation()
{
    const int location = integerOf(*m_common, "Location Designator");
    dbgprintf("LOCATIONDESIGNATOR=%x\n", location);
    return location & kZoneMask;
}

int FanSlotImpl::speedState()
{
    return integerOf(*m_fanBasic, "Speed");
}

// Power slots

PowerSlotImpl::PowerSlotImpl()
    : m_definition(define("Power", kPowerFields)), m_common(makeValues(mdCommon, "Common", kCommonFields))
{
    setType(m_definition.get());
    HealthDriverFacadeImpl::fillStruct(this, m_definition.get());
}

void PowerSlotImpl::update(unsigned index)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened())
        return;
    refresh(*this, device, table::kPowerSlot, index);
    refresh(*m_common, device, table::kPowerSlotCommon, index);
}

bool PowerSlotImpl::isPresent()
{
    return integerOf(*this, "Present") != 0;
}

bool PowerSlotImpl::isHealthy()
{
    const int state = integerOf(*m_common, "Device State");
    dbgprintf("power slot device state %x\n", state);
    return !(state & kSupplyHasFault);
}

// Resilient memory

ResilientMemoryImpl::ResilientMemoryImpl() : m_definition(define("ResilientMemory", kMemoryFields))
{
    setType(m_definition.get());
    HealthDriverFacadeImpl::fillStruct(this, m_definition.get());
}

void ResilientMemoryImpl::update()
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (device.opened())
        refresh(*this, device, table::kMemoryConfig, 0);
}
