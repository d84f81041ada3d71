// The list of PCI functions, and the look-ups in it and in a table of bridges.
#include "platform/PciAccess.h"

#include "machine/Machine.h"
#include "platform/private/PciDirectory.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

using namespace vex;

namespace {

constexpr int kMaxBridges = 256;

std::vector<PCI_DeviceAccessor> listFunctions()
{
    std::vector<PCI_DeviceAccessor> functions;
    std::error_code error;
    std::filesystem::directory_iterator entry(machine::systemPath(kPciDirectory), error);
    for (; entry != end(entry); entry.increment(error)) {
        PCI_DeviceAccessor function(std::string(kPciDirectory) + entry->path().filename().string());
        if (function.isValid())
            functions.push_back(std::move(function));
    }
    std::sort(functions.begin(), functions.end());
    return functions;
}

} // namespace

const std::vector<PCI_DeviceAccessor>& getSystemPCI_Devices()
{
    static std::mutex mutex;
    static std::vector<PCI_DeviceAccessor> functions;
    static const std::vector<PCI_DeviceAccessor> none;

    const std::lock_guard lock(mutex);
    if (functions.empty())
        functions = listFunctions();
    // A list that the next call may still fill is not handed out.
    return functions.empty() ? none : functions;
}

const PCI_DeviceAccessor* findPCI_DeviceAccessor(unsigned char bus, unsigned char device, unsigned char function)
{
    const std::vector<PCI_DeviceAccessor>& functions = getSystemPCI_Devices();
    const auto found = std::ranges::find_if(functions, MatchesBusDeviceAndFunction{bus, device, function});
    return found == functions.end() ? nullptr : &*found;
}

bool FindDaddyBridge(_PCIDEVINFO_* table, unsigned char bus, unsigned char, unsigned char, int& index)
{
    for (int position = 0; position < kMaxBridges && table[position].valid; ++position) {
        if (table[position].secondary == bus) {
            index = position;
            return true;
        }
    }
    return false;
}

bool GetBridgeInfo(_PCIDEVINFO_* table, unsigned char bus, unsigned char device, unsigned char function, int& index)
{
    return FindDaddyBridge(table, bus, device, function, index);
}

bool OsGetPCIVendorName(unsigned short, std::string&)
{
    return false;
}

bool OsGetPCIDeviceName(unsigned short, unsigned short, std::string&)
{
    return false;
}

bool OsGetPCIDeviceName(unsigned short, unsigned short, unsigned short, unsigned short, std::string&)
{
    return false;
}
