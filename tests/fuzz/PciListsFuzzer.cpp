// The input is taken as a firmware area with an IRQ routing table, as a vendor file, and as both of the operating
// system's listings of PCI functions.
#include "tests/fuzz/Fuzzing.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/private/pci/IrqRouting.h"
#include "vm/lhw/private/pci/VendorList.h"

using namespace vex;
using namespace vex::test;

namespace {

void addFriendlyNames()
{
    XmlObject summary("<structure><structure><property name='vendorName' value='Alder'/></structure></structure>");
    GetOS_PCIInfo(summary);
    require(summary.GetObjects().size() == 1, "names go to functions that are there");
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteView input(data, size);
    if (findSlotInRoutingTable(input, {0, 0, 0}))
        require(size >= 48, "a slot comes from a whole entry");

    for (const VendorPair& vendor : parseVendorList(input.characters()))
        require(vendor.name.find_first_of(std::string_view("\n\0", 2)) == std::string::npos, "a name is one line");

    SimulatedMachine& machine = fuzzMachine();
    machine.writeFile("/proc/pci", input.characters());
    addFriendlyNames();
    std::filesystem::remove(machine.pathOf("/proc/pci"));
    machine.installProgram("/sbin/lspci", [input](const std::vector<std::string>&) {
        return machine::ProgramResult{0, std::string(input.characters())};
    });
    addFriendlyNames();
    return 0;
}
