#pragma once

#include "platform/PciAccess.h"
#include "vm/lhw/private/pci/PciAddress.h"

#include <array>
#include <vector>

namespace vex {

inline PciAddress addressOf(const PCI_DeviceAccessor& function)
{
    return {function.getBus(), function.getDevice(), function.getFunction()};
}

/// The bridges of one domain that a pass over the functions has met so far.
class BridgeTable {
public:
    /// Records a bridge, unless it is not configured or the table is full.
    void add(const PCI_DeviceAccessor& bridge);

    /// The bridges above a bus, from the nearest to the topmost, and at most 100 of them.
    std::vector<PciAddress> bridgesAbove(std::uint8_t bus) const;

private:
    /// The last record is never filled: it ends the search.
    std::array<_PCIDEVINFO_, 256> m_records{};
    std::size_t m_count = 0;
};

} // namespace vex
