// What the SMBIOS report says about slots.
#pragma once

#include "core/XmlObject.h"
#include "vm/lhw/private/pci/SlotTable.h"

namespace vex {

/// A system slot structure. What is optional here may be missing there.
struct SystemSlot {
    std::string type;
    bool inUse;
    std::optional<int> id;
    std::optional<int> bus;
    std::optional<int> device;
    std::optional<int> function;
    std::optional<XmlObject> dataBusWidth;
};

/// The report with its slots picked out, so that no function has to search it.
struct SlotReport {
    explicit SlotReport(const std::string& smbiosText);

    XmlObject document;
    std::vector<SystemSlot> slots;
};

/// Whether the tables are recent enough to give the addresses of slots, and give that of every PCI slot.
bool isSMBIOSPCISlotInfoValid(const SlotReport& report);

/// Copies the width of a conventional PCI slot to a function's element. Other kinds of slot give none.
void AddSlotDataBusWidth(XmlObject& element, std::uint8_t slot, const SlotReport& report);

/// Knows the slots that are in use. All functions of a device share its slot.
class SMBIOS : public TBL {
public:
    explicit SMBIOS(const SlotReport& report) : m_slots(report.slots) {}

    std::optional<std::uint8_t> GetSlotNumberByAddress(PciAddress address, const BridgeTable&) const override;

private:
    std::vector<SystemSlot> m_slots;
};

} // namespace vex
