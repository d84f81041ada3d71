// How the facade counts and caches the sensor objects.
#include "health/HealthDriverFacade.h"

#include "health/private/DataTables.h"

using namespace vex;

namespace {

/// One byte of a table's entry, or 0 when it cannot be had.
template <std::size_t Size>
std::uint8_t readByte(HealthDriverFacadeImpl& facade, ByteTable<Size> table, std::uint32_t index, std::size_t offset)
{
    const ScopedHealthDevice device(&facade, DeviceType::DataTables);
    if (!device.opened())
        return 0;
    const auto reply = readTable(device, table, index);
    return reply ? reply->at(offset) : 0;
}

// The cache never shrinks, because callers keep the pointers.
template <typename Sensor>
Sensor* refreshCached(std::vector<std::unique_ptr<Sensor>>& cache, int count, unsigned index)
{
    while (std::ssize(cache) < count)
        cache.push_back(std::make_unique<Sensor>());
    Sensor* sensor = cache.at(index).get();
    sensor->update(index);
    return sensor;
}

} // namespace

int HealthDriverFacadeImpl::fanSlotCount()
{
    return readByte(*this, table::kFanSlotCount, 0, 0);
}

int HealthDriverFacadeImpl::tempCount()
{
    return readByte(*this, table::kTempCount, 0, 0);
}

int HealthDriverFacadeImpl::powerSlotCount()
{
    return readByte(*this, table::kPowerSlotCount, 0, 0);
}

bool HealthDriverFacadeImpl::isPowerSupplyHotPluggable(int slot)
{
    return readByte(*this, table::kPowerSlotHotPlug, static_cast<std::uint32_t>(slot), 1) & 0x01;
}

FanSlot* HealthDriverFacadeImpl::updateFanSlot(unsigned index)
{
    return refreshCached(m_fanSlots, fanSlotCount(), index);
}

Temp* HealthDriverFacadeImpl::updateTemp(unsigned index)
{
    return refreshCached(m_temps, tempCount(), index);
}

PowerSlot* HealthDriverFacadeImpl::updatePowerSlot(unsigned index)
{
    return refreshCached(m_powerSlots, powerSlotCount(), index);
}

ResilientMemory* HealthDriverFacadeImpl::updateResilientMemoryInfo()
{
    if (!m_resilientMemory)
        m_resilientMemory = std::make_unique<ResilientMemoryImpl>();
    m_resilientMemory->update();
    return m_resilientMemory.get();
}
