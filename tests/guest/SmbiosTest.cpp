#include "tests/guest/Guest.h"

#include "core/Strings.h"
#include "vm/lhw/Smbios.h"

#include <array>
#include <map>

using namespace testing;
using namespace vex::test;

namespace {

// A structure as dmidecode lists it.
struct Listed {
    std::string handle;
    std::string type;
    std::map<std::string, std::string> fields;
};

std::vector<Listed> listedByDmidecode()
{
    std::vector<Listed> structures;
    for (const std::string& line : linesOf("dmidecode")) {
        // "Handle 0x0100, DMI type 1, 27 bytes"
        if (line.starts_with("Handle 0x"))
            structures.push_back({line.substr(9, 4), split(line.substr(24), ',').at(0), {}});
        else if (const std::size_t colon = line.find(": "); colon != std::string::npos && !structures.empty())
            structures.back().fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return structures;
}

struct Smbios : Test {
    // Holds each structure of the type against its listing, and answers how many there are.
    int compareAll(const std::string& type, const std::function<void(const XmlObject&, const Listed&)>& compare) const
    {
        int count = 0;
        for (const Listed& structure : listed) {
            const XmlObject* element = report.FindFirstMatch("structure[@refnum='" + structure.handle + "']");
            if (structure.type == type && element) {
                compare(*element, structure);
                ++count;
            }
        }
        return count;
    }

    const XmlObject report{hwxGetSmbiosInfo()};
    const std::vector<Listed> listed = listedByDmidecode();
};

TEST_F(Smbios, HoldsTheStructuresThatDmidecodeLists)
{
    const unsigned long address = std::stoul(report.GetProperty("structTableAddr"));
    EXPECT_EQ(address >= 0xF0000 && address <= 0xFFFFF, machineName() == "legacy");
    EXPECT_THAT(linesOf("dmidecode"), Contains(strprintf("Table at 0x%08lX.", address)));

    std::vector<std::string> ours, theirs;
    for (const XmlObject* structure : report.FindObjects("structure"))
        ours.push_back(structure->GetAttributeValue("refnum") + ' ' + structure->GetAttributeValue("type"));
    for (const Listed& structure : listed)
        theirs.push_back(structure.handle + ' ' + structure.type);
    EXPECT_EQ(ours, theirs);
    EXPECT_GE(ours.size(), 10u);
}

TEST_F(Smbios, HasTheSameStringsAndCounts)
{
    const struct {
        const char* type;
        std::map<std::string, std::string> fieldsByProperty;
    } kinds[] = {
        {"0", {{"vendor", "Vendor"}, {"biosVersion", "Version"}, {"biosReleaseDate", "Release Date"}}},
        {"1", {{"manufacturer", "Manufacturer"}, {"productName", "Product Name"}, {"serialNumber", "Serial Number"}}},
        {"1", {{"version", "Version"}, {"skuNumber", "SKU Number"}, {"computerFamily", "Family"}}},
        {"3", {{"manufacturer", "Manufacturer"}, {"serialNumber", "Serial Number"}, {"assetTagNumber", "Asset Tag"}}},
        {"4", {{"socket", "Socket Designation"}, {"processorVersion", "Version"}, {"maximumSpeed", "Max Speed"}}},
        {"4", {{"cpuCoreCount", "Core Count"}, {"cpuCoreEnabled", "Core Enabled"}, {"cpuThreadCount", "Thread Count"}}},
        {"9", {{"slotDesignation", "Designation"}, {"SlotID", "ID"}, {"CurrentUsage", "Current Usage"}}},
        {"16", {{"maxCapacity", "Maximum Capacity"}, {"numberOfMemoryDevices", "Number Of Devices"}}},
        {"17", {{"deviceLocator", "Locator"}, {"manufacturer", "Manufacturer"}, {"partNumber", "Part Number"}}},
    };
    for (const auto& kind : kinds) {
        const auto compare = [&](const XmlObject& ours, const Listed& theirs) {
            for (const auto& [property, field] : kind.fieldsByProperty) {
                const std::string& value = theirs.fields.at(field);
                EXPECT_EQ(ours.GetProperty(property), value == "Not Specified" ? "Not available" : value) << property;
            }
        };
        EXPECT_GT(compareAll(kind.type, compare), 0) << kind.type;
    }
}

TEST_F(Smbios, HasTheSameMemorySizes)
{
    const auto compare = [](const XmlObject& ours, const Listed& theirs) {
        const std::string& size = theirs.fields.at("Size");
        const int megabytes = std::stoi(size) * (size.ends_with(" GB") ? 1024 : 1);
        EXPECT_EQ(ours.GetProperty("size"), std::to_string(megabytes) + " Mbytes");
    };
    EXPECT_GT(compareAll("17", compare), 0);
}

TEST_F(Smbios, HasTheSameSlotAddressesAndNoneForAnOldSlot)
{
    const auto compare = [](const XmlObject& ours, const Listed& theirs) {
        const auto number = [&](const char* name) { return std::stoi(ours.GetProperty(name)); };
        if (const auto address = theirs.fields.find("Bus Address"); address != theirs.fields.end())
            EXPECT_EQ(strprintf("0000:%02x:%02x.%d", number("PCIBus"), number("PCIDev"), number("PCIFun")),
                      address->second);
        else
            EXPECT_EQ(ours.GetProperty("PCIBus"), "");
    };
    EXPECT_GT(compareAll("9", compare), 0);
}

TEST_F(Smbios, HasTheSameIpmiDevice)
{
    const auto compare = [](const XmlObject& ours, const Listed& theirs) {
        const auto ourNumber = [&](const char* name) { return std::stoul(ours.GetProperty(name), nullptr, 16); };
        const auto theirNumber = [&](const char* name) { return std::stoul(theirs.fields.at(name), nullptr, 0); };
        EXPECT_THAT((std::array{ours.GetProperty("InterfaceType"), theirs.fields.at("Interface Type")}),
                    Each(StartsWith("KCS")));
        EXPECT_EQ(ours.GetProperty("IPMISpecRev"), theirs.fields.at("Specification Version"));
        EXPECT_EQ(ourNumber("NVStorageDevAddr"), theirNumber("NV Storage Device Address"));
        EXPECT_EQ(ours.GetProperty("RegisterSpacing"), theirs.fields.at("Register Spacing"));
        EXPECT_EQ(ours.GetProperty("IntNumber"), theirs.fields.at("Interrupt Number"));

        // The report has both addresses as they are stored: with the direction bit, and with the bit for I/O space.
        EXPECT_EQ(ourNumber("I2CSlaveAddr"), theirNumber("I2C Slave Address") << 1);
        EXPECT_EQ(ourNumber("BaseAddress"), theirNumber("Base Address") | 1);
        EXPECT_EQ(ours.GetProperty("BaseAddressMapping"), "IO");
        EXPECT_THAT(theirs.fields.at("Base Address"), EndsWith("(I/O)"));
    };
    EXPECT_EQ(compareAll("38", compare), 1);
}

TEST_F(Smbios, HasTheSameTemperatureProbe)
{
    const auto compare = [](const XmlObject& ours, const Listed& theirs) {
        const auto degrees = [&](const char* name) {
            return strprintf("%.1f deg C", std::stoi(ours.GetProperty(name), nullptr, 16) / 10.0);
        };
        EXPECT_EQ(ours.GetProperty("probeDescription"), theirs.fields.at("Description"));
        EXPECT_EQ(ours.GetProperty("probeLocationAndStatus"),
                  "Location: " + theirs.fields.at("Location") + ", Status: " + theirs.fields.at("Status"));
        EXPECT_EQ(degrees("probeMaximumValue"), theirs.fields.at("Maximum Value"));
        EXPECT_EQ(degrees("probeMinimumValue"), theirs.fields.at("Minimum Value"));
        EXPECT_EQ(degrees("probeNominalValue"), theirs.fields.at("Nominal Value"));
    };
    EXPECT_EQ(compareAll("28", compare), machineName() == "legacy" ? 0 : 1);
}

TEST_F(Smbios, HasTheOemStructuresOfTheMachine)
{
    const auto value = [&](const std::string& type, const std::string& name) {
        return report.GetXpathValue("structure[@type='" + type + "']/property[@name='" + name + "']/@value");
    };
    const std::vector values = {value("195", "ServerSystemID"), value("204", "RackName"),
                                value("204", "EnclosureSystemBay"), value("204", "EnclosureSystemBayQuantity")};
    // A table in the firmware area has no room for any.
    if (machineName() == "legacy")
        EXPECT_THAT(values, Each(IsEmpty()));
    else
        EXPECT_THAT(values, ElementsAre("07A4", "Rack 7", "Bay 5", "16"));
}

} // namespace
