#pragma once

#include "base/ByteView.h"
#include "vm/lhw/private/pci/SlotTable.h"

namespace vex {

/// The slot that the last "$PIR" table in the firmware area gives last for exactly this function.
std::optional<std::uint8_t> findSlotInRoutingTable(ByteView firmwareArea, PciAddress address);

/// Asks the user's slot-number program, and then the IRQ routing table, anew for each function.
class IRT : public TBL {
public:
    std::optional<std::uint8_t> GetSlotNumberByAddress(PciAddress address, const BridgeTable&) const override;
};

} // namespace vex
