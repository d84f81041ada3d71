// The input is taken as a firmware area with an IRQ routing table, as a vendor file, as both board files, and as both
// of the operating system's listings of PCI functions.
#include "tests/fuzz/Fuzzing.h"
#include "vm/lhw/PciNames.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/private/pci/IrqRouting.h"
#include "vm/lhw/private/pci/VendorList.h"

using namespace vex;
using namespace vex::test;

namespace {

// The summary starts with a single function. A listing full of other functions must not add
// children to it.
void addFriendlyNames()
{
    XmlObject summary("<structure><structure><property name='vendorName' value='Alder'/></structure></structure>");
    GetOS_PCIInfo(summary);
    require(summary.GetObjects().size() == 1, "names go to functions that are there");
}

// Without subsystem ids, a device's name is its board's `name` tag.
void askBoards()
{
    try {
        // The two starting values tell the calls apart: a miss leaves the name as it was but
        // empties the tag.
        std::string name = "untouched";
        std::string tag = "stale";
        const bool named = hwxGetPCIDeviceName(name, 0x1ABC, 0x00D2, 0, 0);
        const bool tagged = hwxFindPCIOverrideTagValue("name", tag, 0x1ABC, 0x00D2, 0, 0);
        require(named == tagged && name == (named ? tag : "untouched") && (tagged || tag.empty()),
                "a name is the text of the tag, and a miss touches nothing");

        std::string exact = "untouched";
        // Here the subsystem ids are given, and a result is judged only on a miss, since a hit may
        // bring any name.
        if (!GetPCIDeviceNameFromXmlFile(0x1ABC, 0x00D2, 0x0E34, 0x00F5, exact))
            require(exact == "untouched", "a miss leaves the name");
        unsigned char flags[3] = {7, 7, 7};
        if (!hwxGetMnPLogSupport(0x1ABC00D2, &flags[0], &flags[1], &flags[2]))
            require(flags[0] == 7 && flags[1] == 7 && flags[2] == 7, "a miss leaves the flags");
    } catch (const std::runtime_error& error) {
        // The board files are the raw input, so a parsing error is expected, but no other
        // runtime_error is.
        require(std::string_view(error.what()).starts_with("XML Parsing Error"), "only a malformed file throws");
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteView input(data, size);
    // A hit in fewer than 48 bytes would rest on an entry that is cut off.
    if (findSlotInRoutingTable(input, {0, 0, 0}))
        require(size >= 48, "a slot comes from a whole entry");

    // The length 2 is needed because the zero is part of the set; without it the view would end
    // before the zero.
    for (const VendorPair& vendor : parseVendorList(input.characters()))
        require(vendor.name.find_first_of(std::string_view("\n\0", 2)) == std::string::npos, "a name is one line");

    SimulatedMachine& machine = fuzzMachine();
    for (const char* boards : {"allboards.xml", "pciboards.xml"})
        machine.writeFile(boards, input.characters());
    askBoards();

    machine.writeFile("/proc/pci", input.characters());
    addFriendlyNames();
    // Takes the first listing away, so that the second call has to rely on the output of lspci,
    // which is the same input.
    std::filesystem::remove(machine.pathOf("/proc/pci"));
    machine.installProgram("/sbin/lspci", [input](const std::vector<std::string>&) {
        return machine::ProgramResult{0, std::string(input.characters())};
    });
    addFriendlyNames();
    return 0;
}
