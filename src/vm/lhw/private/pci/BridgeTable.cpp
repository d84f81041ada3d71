#include "vm/lhw/private/pci/BridgeTable.h"

#include "core/DebugOutput.h"

namespace vex {
namespace {

constexpr std::size_t kMaxClimb = 100;

constexpr unsigned char kPrimaryBus = 0x18;
constexpr unsigned char kSecondaryBus = 0x19;
constexpr unsigned char kSubordinateBus = 0x1A;

void PopulateBridgeItem(_PCIDEVINFO_& record, const PCI_DeviceAccessor& bridge)
{
    record.valid = 1;
    record.bus = bridge.getBus();
    record.device = bridge.getDevice();
    record.function = bridge.getFunction();
    record.primary = bridge.getConfigHeaderValue<unsigned char>(kPrimaryBus);
    record.secondary = bridge.getConfigHeaderValue<unsigned char>(kSecondaryBus);
    record.subordinate = bridge.getConfigHeaderValue<unsigned char>(kSubordinateBus);
    dbgprintf("bus=%0x dev=%0x func=%0x prim=%0x sec=%0x sub=%0x\n", record.bus, record.device, record.function,
              record.primary, record.secondary, record.subordinate);
}

} // namespace

void BridgeTable::add(const PCI_DeviceAccessor& bridge)
{
    // Bus numbers grow away from the root. A bridge that says otherwise leads nowhere, least of all to bus 0.
    const bool configured = bridge.getConfigHeaderValue<unsigned char>(kSecondaryBus) > bridge.getBus();
    if (configured && m_count + 1 < m_records.size())
        PopulateBridgeItem(m_records[m_count++], bridge);
}

std::vector<PciAddress> BridgeTable::bridgesAbove(std::uint8_t bus) const
{
    // The search only reads the table, and goes by the bus alone.
    auto* table = const_cast<_PCIDEVINFO_*>(m_records.data());

    std::vector<PciAddress> bridges;
    for (int index = 0; bridges.size() < kMaxClimb && FindDaddyBridge(table, bus, 0, 0, index);) {
        const _PCIDEVINFO_& record = m_records[index];
        bridges.push_back({record.bus, record.device, record.function});
        bus = record.bus;
    }
    return bridges;
}

} // namespace vex
