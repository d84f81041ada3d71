#pragma once

#include "vm/lhw/private/pci/BridgeTable.h"

#include <optional>

namespace vex {

/// A source of physical slot numbers. It takes what it needs from the firmware when it is constructed.
class TBL {
public:
    virtual ~TBL() = default;

    /// The slot, or nothing when the source does not know the function.
    virtual std::optional<std::uint8_t> GetSlotNumberByAddress(PciAddress address,
                                                               const BridgeTable& bridges) const = 0;
};

} // namespace vex
