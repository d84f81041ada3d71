#include "tests/guest/Guest.h"

#include "base/FileDescriptor.h"
#include "core/Strings.h"
#include "vm/lhw/PciBios.h"
#include "vm/lhw/PciSlots.h"
#include "vm/lhw/PciSummary.h"

#include <filesystem>
#include <fstream>
#include <map>

using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

using Lines = std::vector<std::string>;

// Hexadecimal values may end in "h".
unsigned long numberOf(const XmlObject& function, const std::string& name, int base = 16)
{
    return std::stoul(function.GetProperty(name), nullptr, base);
}

// By their addresses, as lspci writes them.
std::map<std::string, XmlObject> functionsOf(const XmlObject& summary)
{
    std::map<std::string, XmlObject> functions;
    for (const XmlObject& function : summary.GetObjects()) {
        functions[strprintf("%02lx:%02lx.%lx", numberOf(function, "bus", 10), numberOf(function, "device", 10),
                            numberOf(function, "function", 10))] = function;
    }
    return functions;
}

// The lines that `lspci -vv` has for the base addresses and bus numbers, as far as they give addresses.
Lines resourcesOf(const XmlObject& function)
{
    Lines lines;
    for (int index = 0; !function.GetProperty(strprintf("BAR%d", index)).empty(); ++index) {
        const int region = index;
        unsigned long bar = numberOf(function, strprintf("BAR%d", index));
        if ((bar & 7) == 4)
            bar |= numberOf(function, strprintf("BAR%d", ++index)) << 32;
        if (bar & 1)
            lines.push_back(strprintf("Region %d: I/O ports at %04lx", region, bar & ~3UL));
        else if (bar != 0)
            lines.push_back(strprintf("Region %d: Memory at %08lx", region, bar & ~15UL));
    }
    if (!function.GetProperty("secondBusNum").empty()) {
        lines.push_back(strprintf("Bus: primary=%02lx, secondary=%02lx, subordinate=%02lx",
                                  numberOf(function, "primaryBusNum"), numberOf(function, "secondBusNum"),
                                  numberOf(function, "subordBusNum")));
    }
    return lines;
}

TEST(PciSummary, ListsWhatLspciLists)
{
    Lines lines;
    for (const auto& [address, function] : functionsOf(XmlObject(hwxGetPCISummary()))) {
        lines.push_back(address + strprintf(" %02lx%02lx: %04lx:%04lx", numberOf(function, "classCode"),
                                            numberOf(function, "subClassCode"), numberOf(function, "vendorID"),
                                            numberOf(function, "deviceID")));
        std::ranges::copy(resourcesOf(function), std::back_inserter(lines));
    }
    EXPECT_THAT(lines, Contains("02:07.0 0200: 8086:100e"));
    EXPECT_EQ(lines, linesOf("lspci -n -vv | grep -oE '^[0-9a-f:.]{7} [0-9a-f: ]{15}|Region .: .* at [0-9a-f]+|"
                             "Bus: primary.*subordinate=..'"));
}

TEST(PciSummary, HasTheSubsystemsThatLspciHas)
{
    for (const auto& [address, function] : functionsOf(XmlObject(hwxGetPCISummary()))) {
        // A bridge may name its subsystem in a capability, which lspci reads and the summary does not.
        if (!function.GetProperty("secondBusNum").empty())
            continue;
        const std::string ids = function.GetProperty("subVendorID") + ':' + function.GetProperty("subsystemID");
        EXPECT_THAT(linesOf("lspci -n -v -s " + address + " | sed -n 's/.*Subsystem: //p'"),
                    ElementsAre(StrCaseEq(ids)));
    }
}

TEST(PciSummary, TakesSlotsFromTheSourceThatThisMachineHas)
{
    const std::map<std::string, std::string> slots = {{"standard", "11"}, {"acpi_slots", "7"}, {"legacy", "2"}};
    const XmlObject behindTwoBridges = functionsOf(XmlObject(hwxGetPCISummary())).at("02:07.0");
    EXPECT_EQ(behindTwoBridges.GetProperty("slotNumber"), slots.at(machineName()));
    EXPECT_EQ(behindTwoBridges.GetProperty("primaryDevNumber"), "3");
    EXPECT_EQ(hwxACPI_SUN(), machineName() != "legacy");
}

TEST(PciSummary, GetsFriendlyNamesFromLspci)
{
    XmlObject summary(hwxGetPCISummary());
    GetOS_PCIInfo(summary);
    Lines lines;
    for (const auto& [address, function] : functionsOf(summary))
        lines.push_back(address + ' ' + function.GetProperty("friendlyName"));
    EXPECT_EQ(lines, linesOf("lspci | tr -s ' '"));
}

TEST(PciPhysicalSlot, FallsToTheRoutingTableUnlessTheProgramGivesOne)
{
    EXPECT_EQ(hwxGetPCIPhysSlot(0, 3, 0), 2);
    std::ofstream("pcislotnumber") << "#!/bin/sh\n[ $1 = 0 ] && kill -KILL $$\nexit $(($1 + $2 + $3))\n";
    EXPECT_EQ(hwxGetPCIPhysSlot(1, 3, 0), -1) << "it is not executable yet";

    std::filesystem::permissions("pcislotnumber", std::filesystem::perms::owner_all);
    EXPECT_EQ(hwxGetPCIPhysSlot(100, 20, 3), 123);
    EXPECT_EQ(hwxGetPCIPhysSlot(0, 3, 0), 2);
}

TEST(PciBios, FindsTheDirectoryButCallsNoFirmwareCode)
{
    int fd = -1;
    ASSERT_EQ(OpenMemoryToRead("/dev/mem", &fd), 0);
    const FileDescriptor memory(fd);
    Bios32Header header{};
    ASSERT_EQ(SeekAndRead32BitBIOS(&header, fd), 0);
    EXPECT_THAT(outputOf("biosdecode"), HasSubstr(strprintf("Calling Interface Address: 0x%08X", header.entryPoint)));

    std::string table = "full";
    EXPECT_EQ(GetIrqRouting(table.data(), 4), 34004);
    EXPECT_EQ(table, std::string(4, '\0'));
}

} // namespace
