/*
 * Finds a function's slot number in the device tree that parseDSDT reads from the firmware's ACPI
 * table. The constructor parses the table once. Each lookup then turns an address into a path of
 * _ADR values up to the root bus, picks the tree of that bus and descends it from the top. The
 * path is built from the bridges recorded so far, so a bridge must be in the BridgeTable before
 * anything behind it is looked up.
 */
#include "vm/lhw/private/pci/DsdtSlots.h"

#include "core/DebugOutput.h"
#include "machine/Machine.h"
#include "vm/lhw/PciSlots.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/internal/AcpiSupport.h"

namespace vex {
namespace {

constexpr const char* kDsdtPlaces[] = {"/proc/acpi/dsdt", "/sys/firmware/acpi/tables/DSDT"};

std::optional<std::string> readDsdt()
{
    for (const char* place : kDsdtPlaces) {
        if (std::optional<std::string> table = readFile(machine::systemPath(place)))
            return table;
    }
    return std::nullopt;
}

// The way from a function up to its root bus.
struct DevicePath {
    /// As _ADR writes them, beginning with the function's own.
    std::vector<std::uint32_t> addresses;
    std::uint8_t rootBus = 0;

    void climbTo(PciAddress address)
    {
        // The device goes into the high word and the function into the low one: device 0x1E,
        // function 0 becomes 0x1E0000.
        addresses.push_back(address.device << 16 | address.function);
        // Overwritten at each step, so it ends as the bus of the topmost bridge, or as the
        // function's own bus when no bridge is above it.
        rootBus = address.bus;
    }
};

DevicePath FindDeviceAssociation(const BridgeTable& bridges, PciAddress address)
{
    DevicePath path;
    path.climbTo(address);
    for (const PciAddress bridge : bridges.bridgesAbove(address.bus))
        path.climbTo(bridge);
    return path;
}

std::uint8_t GetSUN(const BBN& bus, const DevicePath& path)
{
    std::uint8_t slot = 0;
    const std::vector<ADRList>* devices = &bus.devices;
    // The path starts at the function but the tree starts at the root bus, hence the reverse walk.
    for (auto address = path.addresses.rbegin(); address != path.addresses.rend(); ++address) {
        const auto device = std::ranges::find(*devices, *address, &ADRList::adr);
        // A card that is not declared behind a bridge with _SUN 3 stops the walk here and still
        // gets 3.
        if (device == devices->end())
            break;
        slot = device->sun;
        devices = &device->children;
    }
    return slot;
}

void childTrace(const ADRList& device)
{
    if (device.children.empty()) {
        dbgprintf("Child list Size is empty -- end of device\n");
        return;
    }
    dbgprintf("Start of child device & No.of childs: %zu\n", device.children.size());
    for (const ADRList& child : device.children) {
        dbgprintf("  ADR is %x  ", child.adr);
        dbgprintf("  SUN is %x\n", child.sun);
        dbgprintf("  Enumerating Child child devices\n");
        childTrace(child);
        dbgprintf("  end of Enumerating child child device\n");
    }
}

void displayTree(const std::vector<BBN>& buses)
{
    for (const BBN& bus : buses) {
        dbgprintf("BBN is %x\n", bus.number);
        for (const ADRList& device : bus.devices) {
            dbgprintf("ADR is %x  ", device.adr);
            dbgprintf("SUN is %x\n", device.sun);
            dbgprintf("enumerating associate devices\n");
            childTrace(device);
            dbgprintf("End of Associate device Enumeration\n");
        }
    }
}

} // namespace

std::optional<std::string> readDsdtWithSlots(const XmlObject& smbiosReport)
{
    std::optional<std::string> table = reportsAcpiSupport(smbiosReport) ? readDsdt() : std::nullopt;
    // Without this check chooseTable would settle on a table that can only answer 0, and never
    // reach the IRQ routing table.
    if (table && table->find("_SUN") == std::string::npos)
        table.reset();
    return table;
}

DSDT::DSDT(ByteView table) : m_buses(parseDSDT(table))
{
    displayTree(m_buses);
}

std::optional<std::uint8_t> DSDT::GetSlotNumberByAddress(PciAddress address, const BridgeTable& bridges) const
{
    const DevicePath path = FindDeviceAssociation(bridges, address);
    for (const std::uint32_t step : path.addresses)
        dbgprintf("  %x", step);
    dbgprintf("  %x\n", path.rootBus);

    // Searched from the back, so the later of two root buses with the same number wins.
    const auto bus = std::ranges::find(m_buses.rbegin(), m_buses.rend(), path.rootBus, &BBN::number);
    if (bus == m_buses.rend())
        return std::nullopt;
    return GetSUN(*bus, path);
}

} // namespace vex

bool hwxACPI_SUN()
{
    return vex::readDsdtWithSlots(XmlObject(hwxGetSmbiosInfo())).has_value();
}

void hwxInitializeLHWTranslator(const std::string&) {}
