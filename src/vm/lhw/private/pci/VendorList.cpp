#include "vm/lhw/private/pci/VendorList.h"

#include "base/FileDescriptor.h"
#include "base/Split.h"
#include "core/DebugOutput.h"
#include "platform/PciAccess.h"
#include "support/Mutex.h"
#include "vm/lhw/PciNames.h"

#include <cstdlib>

using namespace vex;

namespace {

constexpr const char* kVendorFile = "./pcivendors.txt";
constexpr std::size_t kMaxLineLength = 1023;
constexpr std::size_t kNameOffset = 5;

std::string nameIn(std::string line)
{
    line.erase(0, kNameOffset);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ')
        line.pop_back();
    return line;
}

std::vector<VendorPair> LoadPCIVendorList()
{
    if (const std::optional<std::string> text = readFile(kVendorFile))
        return parseVendorList(*text);
    dbgprintf("unable to open %s\n", kVendorFile);
    return {};
}

// The standard searches require a sorted list, which the user's need not be.
const VendorPair* findByHalving(const std::vector<VendorPair>& vendors, std::uint16_t id)
{
    for (std::ptrdiff_t low = 0, high = std::ssize(vendors) - 1; low <= high;) {
        const std::ptrdiff_t middle = (low + high) / 2;
        if (vendors[middle].id == id)
            return &vendors[middle];
        if (vendors[middle].id < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

} // namespace

std::vector<VendorPair> vex::parseVendorList(std::string_view text)
{
    std::vector<VendorPair> vendors;
    for (const std::string_view piece : splitLines(text, kMaxLineLength)) {
        const std::string line(piece.substr(0, piece.find('\0')));
        char* end = nullptr;
        const unsigned long number = std::strtoul(line.c_str(), &end, 16);
        if (end != line.c_str())
            vendors.push_back({static_cast<std::uint16_t>(number), nameIn(line)});
    }
    return vendors;
}

bool GetPCIVendorName(unsigned short vendorId, std::string& name)
{
    static Mutex mutex;
    static std::vector<VendorPair> pciVendorList;

    const MutexLock lock(mutex, kLockTimeOut, __LINE__);
    if (pciVendorList.empty())
        pciVendorList = LoadPCIVendorList();

    const VendorPair* vendor = findByHalving(pciVendorList, vendorId);
    if (!vendor)
        return OsGetPCIVendorName(vendorId, name);
    name = vendor->name;
    return true;
}
