/*
 * Builds the XML summary of the machine's PCI functions, or returns the stored one if there is
 * any. On a fresh run a single pass over the sorted function list records each bridge and writes
 * an element for each function that is present. The same BridgeTable then serves both the primary
 * device and the slot number of later functions, which is why the order of the list matters. The
 * result is stored for the next call unless the list was empty.
 */
#include "vm/lhw/PciSummary.h"

#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "core/internal/SummaryCache.h"
#include "vm/lhw/PciNames.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/private/pci/BoardFiles.h"
#include "vm/lhw/private/pci/HeaderDecoders.h"
#include "vm/lhw/private/pci/SlotNumbers.h"

#include <utility>

using namespace vex;

namespace {

constexpr const char* kCacheFile = "pcisummary.xml";

// Both positions count double words, so 11 is byte offset 0x2C.
constexpr unsigned char kIdsDword = 0;
constexpr unsigned char kSubsystemIdsDword = 11;

struct TestBoard {
    VendDevDWORD ids;
    VendDevDWORD subsystemIds;
    const char* caption;
};

// Stored summaries match on these captions, down to the closing blank.
constexpr TestBoard kTestBoards[] = {
    {{0x1D6E, 0x0005}, {0x1D6E, 0x0001}, "PCI-X Initiator Target Test Board (133 Mhz) "},
    {{0x1D6E, 0x0041}, {0x1D6E, 0x0041}, "PCI Master/Slave Test Board (66Mhz)"},
};

VendDevDWORD idsAt(const PCI_DeviceAccessor& function, unsigned char dword)
{
    const unsigned value = function.getConfigHeaderValue<unsigned int>(dword);
    // The vendor is in the low half and the device in the high half: 0x00051D6E is vendor 0x1D6E,
    // device 0x0005.
    return {static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(value >> 16)};
}

bool isPresent(const PCI_DeviceAccessor& function)
{
    const unsigned ids = function.getConfigHeaderValue<unsigned int>(kIdsDword);
    // A read that no function answers returns all ones on PCI.
    return ids != 0 && ids != 0xFFFFFFFF;
}

// The built-in boards come first and need both pairs of ids to match. Only then are the board
// files asked, with a general caption as the last resort.
std::string captionOf(BoardFiles& boards, VendDevDWORD ids, VendDevDWORD subsystemIds)
{
    for (const TestBoard& board : kTestBoards) {
        if (board.ids == ids && board.subsystemIds == subsystemIds)
            return board.caption;
    }
    return boards.GetPCIDeviceName(ids, subsystemIds).value_or(Translate("PCI Device"));
}

std::string subsystemIdText(std::uint16_t id)
{
    // A bridge arrives here with zero ids and so gets the text instead of "0000".
    return id != 0 ? strprintf("%04X", id) : Translate("Not applicable");
}

void AddVendorAndDeviceInfo(XmlObject& element, VendDevDWORD ids, VendDevDWORD subsystemIds)
{
    // An unknown vendor gets no name property at all, whereas the four ids below are written in
    // any case.
    if (std::string name; GetPCIVendorName(ids.vendor, name))
        element.AddProperty(smbdef::vendorName, Translate("Vendor Name"), name);
    element.AddProperty(smbdef::vendorID, Translate("Vendor ID"), strprintf("%04X", ids.vendor));
    element.AddProperty(smbdef::deviceID, Translate("Device ID"), strprintf("%04X", ids.device));
    element.AddProperty(smbdef::subVendorID, Translate("Sub Vendor ID"), subsystemIdText(subsystemIds.vendor));
    element.AddProperty(smbdef::subsystemID, Translate("Subsystem ID"), subsystemIdText(subsystemIds.device));
}

// The primary device of a function is the topmost bridge above it.
void AddPrimaryDeviceInfo(XmlObject& element, const BridgeTable& bridges, PciAddress address)
{
    dbgprintf("Requested for : %d %d %d\n", address.bus, address.device, address.function);
    const std::vector<PciAddress> above = bridges.bridgesAbove(address.bus);
    for (const PciAddress bridge : above)
        dbgprintf("Primary: %d::%d::%d\n", bridge.bus, bridge.device, bridge.function);
    // A function with no recorded bridge above it, such as one on a root bus, gets none of the
    // primary properties.
    if (above.empty())
        return;

    // The list runs from the nearest bridge upwards, so the topmost is at the end.
    const PciAddress top = above.back();
    element.AddProperty(smbdef::primaryBusNumber, Translate("Primary Bus Number"), top.bus, xafTechnical);
    element.AddProperty(smbdef::primaryDevNumber, Translate("Primary Dev Number"), top.device, xafTechnical);
    element.AddProperty(smbdef::primaryFunNumber, Translate("Primary Fun Number"), top.function, xafTechnical);
    dbgprintf("Found Primary device as: %d::%d::%d\n", top.bus, top.device, top.function);
}

XmlObject BuildPciDeviceXml(const PCI_DeviceAccessor& function, const BridgeTable& bridges, const SlotReport& slots,
                            BoardFiles& boards)
{
    const PciAddress address = addressOf(function);
    // Packs the address into 16 bits, with eight for the bus, five for the device and three for
    // the function. Bus 2, device 31, function 3 gives (64 + 31) * 8 + 3 = 763, or 02FB in the
    // element's name. The highest address, 255, 31, 7, gives 65535 and still fits.
    const std::uint16_t index = (address.bus * 32 + address.device) * 8 + address.function;
    const VendDevDWORD ids = idsAt(function, kIdsDword);
    // Where other functions name their subsystem, a bridge keeps half of a memory limit.
    const VendDevDWORD subsystemIds = IsPCIBridge(function) ? VendDevDWORD{} : idsAt(function, kSubsystemIdsDword);

    XmlObject element =
        makeStructure(smbdef::pciDevice + strprintf("%04X", index), captionOf(boards, ids, subsystemIds));
    element.AddAttribute(smbdef::refnum, index);
    // GetOS_PCIInfo later finds the element by these three properties and reads them as decimal
    // numbers, so their names and number base must stay in step with it.
    element.AddProperty(smbdef::bus, Translate("Bus"), address.bus, xafTechnical);
    element.AddProperty("device", Translate("Device"), address.device, xafTechnical);
    element.AddProperty(smbdef::function, Translate("Function"), address.function, xafTechnical);

    AddVendorAndDeviceInfo(element, ids, subsystemIds);
    AddClassCodeInfo(element, function);
    AddBridgeHeaderInfo(element, function);
    AddBaseAddressRegisters(element, function);
    AddCommandRegisterInfo(element, function);
    AddStatusRegisterInfo(element, function);
    AddHeaderMiscInfo(element, function);
    AddPrimaryDeviceInfo(element, bridges, address);
    AddSlotNumberInfo(element, bridges, slots, address);
    AddConfigSpace(element, function);
    return element;
}

// The list is sorted, so every bridge comes before the functions behind it.
XmlObject buildSummary(const std::vector<PCI_DeviceAccessor>& functions, const SlotReport& slots)
{
    XmlObject summary = makeStructure(smbdef::pciSummary, Translate("PCI Summary"));
    // Shared by the whole pass, whereas the bridges are dropped at each change of domain.
    BoardFiles boards;
    BridgeTable bridges;
    unsigned short domain = 0;

    for (const PCI_DeviceAccessor& function : functions) {
        dbgprintf("Reading PCI information for domain %04xh, bus %02xh, device %02xh, function %xh\n",
                  function.getDomain(), function.getBus(), function.getDevice(), function.getFunction());
        // Stores the new domain and compares the old one with it in a single step. Bus numbers
        // start again in each domain, so bridges kept from the previous one would be taken for
        // parents of unrelated functions.
        if (std::exchange(domain, function.getDomain()) != function.getDomain())
            bridges = BridgeTable();
        // Recorded before any element is built, so that functions behind this bridge find it when
        // their turn comes.
        if (IsPCIBridge(function))
            bridges.add(function);
        if (isPresent(function))
            summary.AddObject(BuildPciDeviceXml(function, bridges, slots, boards));
    }
    return summary;
}

} // namespace

std::string hwxGetPCISummary()
{
    const SummaryCache cache(kCacheFile);

    // A stored summary is returned as it is, without reading the hardware again. A document
    // without a tag does not count as one.
    if (XmlObject stored; stored.LoadFromFile(kCacheFile) && !stored.GetTag().empty())
        return stored.GetXmlString();

    const SlotReport slots(hwxGetSmbiosInfo());
    const std::vector<PCI_DeviceAccessor>& functions = getSystemPCI_Devices();
    const XmlObject summary = buildSummary(functions, slots);
    // No machine is without PCI functions: the list could not be read, and the next call tries again.
    if (!functions.empty())
        cache.store(summary, SummaryCache::AfterFailure::EmptyFile);
    return summary.GetXmlString();
}

std::string hwxGetPCISlotSummary()
{
    return {};
}
