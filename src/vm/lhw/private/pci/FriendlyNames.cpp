// The operating system's own descriptions of the PCI functions.
#include "vm/lhw/PciSummary.h"

#include "base/Ascii.h"
#include "base/Split.h"
#include "core/StringTokenizer.h"
#include "core/Translation.h"
#include "machine/Machine.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace vex;

namespace {

constexpr const char* kLspciPlaces[] = {"/sbin/lspci", "/usr/bin/lspci"};

// An address as a listing gives it, whether or not any function could have it.
struct ListedAddress {
    // Wider than a real bus number, so that a listed bus 256 matches nothing instead of wrapping
    // round to bus 0.
    long bus = 0;
    long device = 0;
    long function = 0;
};

// Reads up to the first character that is no digit of the base, and gives 0 for text without a
// number. The copy supplies the terminator that strtol needs and a string_view may lack.
long numberIn(std::string_view text, int base)
{
    return std::strtol(std::string(text).c_str(), nullptr, base);
}

XmlObject* FindPciDeviceObject(XmlObject& pciDocument, const ListedAddress& address)
{
    const auto found = std::find_if(pciDocument.BeginObjects(), pciDocument.EndObjects(), [&](const XmlObject& child) {
        return numberIn(child.GetProperty(smbdef::bus), 10) == address.bus &&
               numberIn(child.GetProperty("device"), 10) == address.device &&
               numberIn(child.GetProperty(smbdef::function), 10) == address.function;
    });
    return found == pciDocument.EndObjects() ? nullptr : &*found;
}

std::string GetVendorNameProperty(const XmlObject& function)
{
    std::string vendor;
    for (const XmlObject& child : function.GetObjects()) {
        if (child.CompareAttributeValue(xmldef::name, smbdef::vendorName) == 0)
            vendor = child.GetAttributeValue(xmldef::value);
    }
    return vendor;
}

void addFriendlyName(XmlObject& pciDocument, const ListedAddress& address, std::string description)
{
    XmlObject* function = FindPciDeviceObject(pciDocument, address);
    if (!function)
        return;
    // The vendor has a property of its own, so "Acme Corp Fast Card" becomes "Fast Card" for the
    // vendor "Acme Corp". When only blanks follow the vendor, the search gives npos and the whole
    // text is erased.
    if (const std::string vendor = GetVendorNameProperty(*function); !vendor.empty() && description.starts_with(vendor))
        description.erase(0, description.find_first_not_of(' ', vendor.size()));
    function->AddProperty(smbdef::friendlyName, Translate("Friendly Name"), description);
}

// What follows the class in "    Ethernet controller: Some Card", or the empty text when either is missing.
std::string descriptionIn(const std::string& line)
{
    const std::size_t colon = line.find(':');
    // A colon that is also the first visible character has no class before it.
    if (colon == std::string::npos || colon == line.find_first_not_of(ascii::kSpaces))
        return {};
    // With nothing after the colon the search gives npos; the minimum turns that into the line's
    // length, for which substr returns an empty text instead of throwing.
    return line.substr(std::min(line.find_first_not_of(ascii::kSpaces, colon + 1), line.size()));
}

void addFromProcPci(XmlObject& pciDocument, const std::string& listing)
{
    std::istringstream lines(listing);
    std::optional<ListedAddress> announced;
    for (std::string line; std::getline(lines, line);) {
        ListedAddress at;
        // The leading blank in the format skips any indentation, and all three numbers must be
        // read for the line to count as an announcement.
        if (std::sscanf(line.c_str(), " Bus %ld, device %ld, function %ld", &at.bus, &at.device, &at.function) == 3) {
            announced = at;
            continue;
        }
        if (const std::string description = descriptionIn(line); announced && !description.empty())
            addFriendlyName(pciDocument, *announced, description);
        // Only the line right after an announcement can describe the function. Later lines with a
        // colon are details of the same function and must not replace its name.
        announced.reset();
    }
}

void addFromLspciLine(XmlObject& pciDocument, const std::string& line)
{
    StringTokenizer words(line, " \t");

    // lspci leaves out the domain on a machine that has only one.
    const std::string address = words.NextToken();
    const std::vector<std::string_view> pieces = splitWords(address, ":.");
    if (pieces.size() < 3)
        return;
    // Counting from the end skips a domain: "0000:02:1f.3" and "02:1f.3" both give bus 2, device
    // 31, function 3.
    const auto last = pieces.end() - 3;

    std::string description = words.NextToken();
    while (words.HasMoreTokens())
        description += ' ' + words.NextToken();
    addFriendlyName(pciDocument, {numberIn(last[0], 16), numberIn(last[1], 16), numberIn(last[2], 16)}, description);
}

std::string outputOfLspci()
{
    for (const char* place : kLspciPlaces) {
        if (std::optional<machine::ProgramResult> result = machine::runProgram({place}))
            return std::move(result->output);
    }
    return {};
}

} // namespace

// The document must already hold the bus, device, function and vendor name of its functions,
// because descriptions are attached by matching these. A readable /proc/pci settles the matter,
// and lspci is then not run even if no description was found.
void GetOS_PCIInfo(XmlObject& pciDocument)
{
    if (const std::optional<std::string> listing = readFile(machine::systemPath("/proc/pci"))) {
        addFromProcPci(pciDocument, *listing);
        return;
    }
    // Kept in a variable because the split lines are views into this text.
    const std::string output = outputOfLspci();
    for (const std::string_view line : splitWords(output, "\r\n"))
        addFromLspciLine(pciDocument, std::string(line));
}
