#include "vm/lhw/private/pci/SmbiosSlots.h"

#include "core/DebugOutput.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <algorithm>
#include <charconv>

namespace vex {
namespace {

constexpr int kUsageInUse = 4;

const XmlObject* findProperty(const XmlObject& structure, const std::string& name)
{
    const std::vector<XmlObject>& children = structure.GetObjects();
    const auto found = std::ranges::find_if(
        children, [&](const XmlObject& child) { return child.CompareAttributeValue(xmldef::name, name) == 0; });
    return found == children.end() ? nullptr : &*found;
}

// Nothing without the property, and 0 when it holds no number.
std::optional<int> numberOf(const XmlObject& structure, const char* name, const char* attribute = xmldef::value)
{
    const XmlObject* property = findProperty(structure, name);
    if (!property)
        return std::nullopt;
    const std::string text = property->GetAttributeValue(attribute);
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

SystemSlot readSlot(const XmlObject& structure)
{
    const XmlObject* width = findProperty(structure, smbdef::slotDataBusWidth);
    return {
        .type = structure.GetProperty(smbdef::slotType),
        .inUse = numberOf(structure, "CurrentUsage", smbdef::raw) == kUsageInUse,
        .id = numberOf(structure, "SlotID"),
        .bus = numberOf(structure, "PCIBus"),
        .device = numberOf(structure, "PCIDev"),
        .function = numberOf(structure, "PCIFun"),
        .dataBusWidth = width ? std::optional(*width) : std::nullopt,
    };
}

bool isSMBIOSVersion26(const XmlObject& report)
{
    const std::pair version(numberOf(report, smbdef::majorVersion).value_or(0),
                            numberOf(report, smbdef::minorVersion).value_or(0));
    return version >= std::pair(2, 6);
}

bool isPCIDeviceInfoValid(const SystemSlot& slot)
{
    return slot.type.find("PCI") == std::string::npos || (slot.bus && slot.device && slot.function);
}

} // namespace

SlotReport::SlotReport(const std::string& smbiosText) : document(smbiosText)
{
    for (const XmlObject* structure : document.FindMatchingObjects(xmldef::structure, "@type='9'"))
        slots.push_back(readSlot(*structure));
}

bool isSMBIOSPCISlotInfoValid(const SlotReport& report)
{
    if (!isSMBIOSVersion26(report.document))
        return false;
    dbgprintf("SMBIOS2.6 Compliant\n");
    dbgprintf("Check whether PCI device address details are valid\n");
    return std::ranges::all_of(report.slots, isPCIDeviceInfoValid);
}

void AddSlotDataBusWidth(XmlObject& element, std::uint8_t slot, const SlotReport& report)
{
    const auto found = std::ranges::find_if(report.slots, [&](const SystemSlot& candidate) {
        return candidate.id == slot && candidate.type == "PCI" && candidate.dataBusWidth;
    });
    if (found != report.slots.end())
        element.AddObject(*found->dataBusWidth);
}

std::optional<std::uint8_t> SMBIOS::GetSlotNumberByAddress(PciAddress address, const BridgeTable&) const
{
    dbgprintf("pci slot number for bus %x dev %x func  %x\n", address.bus, address.device, address.function);
    for (const SystemSlot& slot : m_slots) {
        if (slot.inUse && slot.id && slot.bus == address.bus && slot.device == address.device)
            return static_cast<std::uint8_t>(*slot.id);
    }
    return std::nullopt;
}

} // namespace vex
