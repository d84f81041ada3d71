/*
 * Gives each PCI function its slot number from one of three sources: the SMBIOS report, the ACPI
 * table or the IRQ routing lookup. The first usable source is chosen once and then answers for all
 * functions. If it does not know a function, the bridges above are tried from the nearest up, and
 * 0 is written when none of them is known either.
 */
#include "vm/lhw/private/pci/SlotNumbers.h"

#include "core/DebugOutput.h"
#include "core/Translation.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/private/pci/DsdtSlots.h"
#include "vm/lhw/private/pci/IrqRouting.h"

#include <memory>

namespace vex {
namespace {

std::unique_ptr<TBL> chooseTable(const SlotReport& report)
{
    if (isSMBIOSPCISlotInfoValid(report))
        return std::make_unique<SMBIOS>(report);

    if (const std::optional<std::string> table = readDsdtWithSlots(report.document)) {
        try {
            return std::make_unique<DSDT>(ByteView(*table));
        } catch (const std::exception& error) {
            // A table that cannot be parsed is only logged, and the choice falls through to IRT.
            dbgprintf("exception : %s\n", error.what());
        }
    }
    return std::make_unique<IRT>();
}

const TBL& getTBL(const SlotReport& report)
{
    // Initialized on the first call only, so a different report passed later does not change the
    // source.
    static const std::unique_ptr<TBL> table = chooseTable(report);
    return *table;
}

std::uint8_t findSlot(const TBL& table, const BridgeTable& bridges, PciAddress address)
{
    if (const std::optional<std::uint8_t> slot = table.GetSlotNumberByAddress(address, bridges))
        return *slot;
    for (const PciAddress bridge : bridges.bridgesAbove(address.bus)) {
        if (const std::optional<std::uint8_t> slot = table.GetSlotNumberByAddress(bridge, bridges))
            return *slot;
    }
    return 0;
}

} // namespace

void AddSlotNumberInfo(XmlObject& element, const BridgeTable& bridges, const SlotReport& report, PciAddress address)
{
    const std::uint8_t slot = findSlot(getTBL(report), bridges, address);
    element.AddProperty(smbdef::slotNumber, Translate("Slot Number"), slot, xafSysMgmt);
    AddSlotDataBusWidth(element, slot, report);
}

} // namespace vex
