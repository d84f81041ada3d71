#pragma once

#include "core/XmlObject.h"
#include "vm/lhw/private/pci/AmlReader.h"
#include "vm/lhw/private/pci/SlotTable.h"

namespace vex {

/// The machine's DSDT, provided that the firmware supports ACPI and the table mentions slot numbers at all.
std::optional<std::string> readDsdtWithSlots(const XmlObject& smbiosReport);

/// Knows every function below a root bus that the table declares. The deepest device that is declared on the way to
/// the function gives the slot, also when that makes it 0.
class DSDT : public TBL {
public:
    /// Throws as parseDSDT does.
    explicit DSDT(ByteView table);

    std::optional<std::uint8_t> GetSlotNumberByAddress(PciAddress address, const BridgeTable& bridges) const override;

private:
    std::vector<BBN> m_buses;
};

} // namespace vex
