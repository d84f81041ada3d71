// The list of devices: how it comes to be, and finding devices in it.
#include "vm/osi/HardwareResourceViewer.h"

#include "vm/osi/private/hwresio/DeviceLists.h"
#include "vm/osi/private/text/Text.h"

#include <algorithm>

using namespace vex::osi;

namespace {

// The kernel lists resources under the name of an interface or module, often with a suffix, as in "eth0-TxRx-1".
bool claims(const KeyNameString& entry, std::string_view name)
{
    const std::string_view key = textOf(entry.key);
    return (key == "device" || key == "driver") && entry.value[0] != '\0' && name.starts_with(textOf(entry.value));
}

bool marksNetworkDevice(const KeyNameString& entry)
{
    return textOf(entry.key) == "class" && textOf(entry.value) == "NETWORK";
}

} // namespace

HrvDevice& vex::osi::appendDevice(TTypeList<HrvDevice*>& devices, std::string_view name)
{
    HrvDevice& device = appendItem(devices);
    storeText(device.name, name);
    return device;
}

VHardwareResourceViewer::VHardwareResourceViewer() = default;

VHardwareResourceViewer::~VHardwareResourceViewer()
{
    DeleteAllListItems(devices);
}

HrvDevice* VHardwareResourceViewer::IsDevicePresent(char* name)
{
    const std::string_view wanted = name;
    return findItem(devices, [&](const HrvDevice& device) { return textOf(device.name) == wanted; });
}

bool VHardwareResourceViewer::IsNetworkDevicePtrPresent(char* name)
{
    const std::string_view wanted = name;
    return findItem(devices, [&](const HrvDevice& device) {
        return textOf(device.name) == wanted && findItem(device.strings, marksNetworkDevice);
    });
}

HrvDevice* VHardwareResourceViewer::GetDevicePtr(char* name)
{
    const std::string_view wanted = name;
    HrvDevice* const found = findItem(devices, [&](const HrvDevice& device) {
        return textOf(device.name) == wanted ||
               findItem(device.strings, [&](const KeyNameString& entry) { return claims(entry, wanted); });
    });
    return found ? found : &appendDevice(devices, wanted);
}

char* VHardwareResourceViewer::ConvertDoubleQuotes(char* text)
{
    std::replace(text, text + std::strlen(text), '"', '\x94');
    return text;
}

LinuxHardwareResourceViewer::LinuxHardwareResourceViewer()
{
    GetHWConf();
    GetInterrupts();
    GetDMA();
    GetIORange(HwResIo);
    GetIORange(HwResMemory);
    MergeByResourceUsage();
}

void LinuxHardwareResourceViewer::GetIOPorts() {}

void LinuxHardwareResourceViewer::GetMemMap() {}

HardwareResourceViewAgent::HardwareResourceViewAgent() : viewer(std::make_unique<LinuxHardwareResourceViewer>()) {}

HardwareResourceViewAgent::~HardwareResourceViewAgent() = default;
