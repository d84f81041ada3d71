/*
 * Checks which friendlyName properties GetOS_PCIInfo adds to the elements of a PCI document. The
 * helper friendlyNames builds a new document of three elements, runs the call and collects the
 * names per element, while the tests decide beforehand what /proc/pci and lspci offer. Those
 * sources are ranked: /proc/pci goes before lspci, and /sbin/lspci before /usr/bin/lspci.
 */
#include "tests/machine/TestBed.h"
#include "vm/lhw/PciSummary.h"

using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

using Names = std::vector<std::string>;

// The friendly names that 00:00.0, 00:1f.3 of the vendor "Alder" and 10:02.0 receive.
std::vector<Names> friendlyNames()
{
    XmlObject document("<structure/>");
    // The document holds decimal numbers, as /proc/pci does, whereas lspci prints hex: the third
    // element is "Bus 16" in the one and 10:02.0 in the other.
    for (const auto& [bus, device, function] : {std::array{0, 0, 0}, {0, 31, 3}, {16, 2, 0}}) {
        XmlObject& element = *document.AddObject(XmlObject("<structure/>"));
        element.AddProperty("bus", "", bus);
        element.AddProperty("device", "", device);
        element.AddProperty("function", "", function);
        if (device == 31)
            element.AddProperty("vendorName", "", "Alder");
    }
    GetOS_PCIInfo(document);

    std::vector<Names> names;
    for (const XmlObject& element : document.GetObjects()) {
        names.emplace_back();
        for (XmlObject* name : element.FindMatchingObjects("property", "@name='friendlyName' @caption='Friendly Name'"))
            names.back().push_back(name->GetAttributeValue("value"));
    }
    return names;
}

void installLspci(const std::string& path, const std::string& output)
{
    theMachine().installProgram(path, [=](const Names&) { return machine::ProgramResult{0, output}; });
}

TEST(PciFriendlyNames, ComeFromTheLineAfterEachAddressInProcPci)
{
    const std::string longText(2000, 'x');
    installLspci("/sbin/lspci", "00:00.0 not asked\n");
    theMachine().writeFile("/proc/pci", "PCI devices found:\n"
                                        "  Bus  0, device   0, function  0:\n"
                                        "    no description here\n"
                                        "    Host bridge: a line too late\n"
                                        "  Bus  0, device  31, function  3:\n"
                                        "    SMBus: Alder   Hub: rev 2.\n"
                                        "      Latency: 64\n"
                                        "  Bus  7, device   0, function  0:\n"
                                        "    Bridge: not in the document\n"
                                        "  Bus  0, device  31, function  3:\n"
                                        "    SMBus: alder Hub\n"
                                        "  Bus 16, device   2, function  0:\n"
                                        "    Class 0200: " +
                                            longText);
    // The first device gets nothing, since the line right after its address has no colon. For the
    // second, the class up to the first colon goes and then a leading "Alder" in that exact case,
    // so "alder Hub" stays whole. Its address occurs twice, hence two names.
    EXPECT_THAT(friendlyNames(), ElementsAre(Names{}, Names{"Hub: rev 2.", "alder Hub"}, Names{longText}));
}

TEST(PciFriendlyNames, OtherwiseComeFromTheFirstLspciThatStarts)
{
    EXPECT_THAT(friendlyNames(), Each(IsEmpty()));

    installLspci("/usr/bin/lspci", "0000:00:1f.3 SMBus:\t Alder  Hub\r\n\n \n"
                                   "00.0 too few pieces\n"
                                   "10:02.0 Ethernet controller: Birch\n"
                                   "11:02.0 not in the document");
    // The vendor stays here because the class stands before it, while a run of blanks shrinks to
    // one space.
    EXPECT_THAT(friendlyNames(), ElementsAre(Names{}, Names{"SMBus: Alder Hub"}, Names{"Ethernet controller: Birch"}));

    installLspci("/sbin/lspci", "00:00.0 Host bridge\n00:1f.3 Alder Hub\n");
    // Outputs are not merged: 10:02.0, which only /usr/bin/lspci lists, now has no name.
    EXPECT_THAT(friendlyNames(), ElementsAre(Names{"Host bridge"}, Names{"Hub"}, Names{}));
}

} // namespace
