#include "vm/osi/RegistryDevices.h"

#include "base/Ascii.h"
#include "core/DebugOutput.h"
#include "support/DynamicLibrary.h"
#include "vm/osi/HardwareResourceViewer.h"
#include "vm/osi/private/hwresio/DeviceLists.h"
#include "vm/osi/private/text/Text.h"

#include <algorithm>

using namespace vex;
using namespace vex::osi;

static_assert(sizeof(RegDevice) == 258 && sizeof(RegDriver) == 512 && sizeof(RegResource) == 24);

void* HLib = nullptr;

namespace {

std::unique_ptr<HardwareResourceViewAgent> theAgent;

const TTypeList<HrvDevice*>& allDevices()
{
    RegistryDeviceInit();
    return theAgent->viewer->devices;
}

template <typename Item>
const Item* itemAt(const TTypeList<Item*>& list, unsigned index)
{
    return index < list.Count() ? list[index] : nullptr;
}

/// One of the lists of a device. A device that is not there has empty ones.
template <typename Item>
const TTypeList<Item*>& listOf(unsigned device, TTypeList<Item*> HrvDevice::*list)
{
    static const HrvDevice none;
    const HrvDevice* const found = itemAt(allDevices(), device);
    return (found ? *found : none).*list;
}

void storePadded(std::span<char> buffer, std::string_view text)
{
    std::ranges::fill(buffer.subspan(storeText(buffer, text)), '\0');
}

} // namespace

void RegistryDeviceInit()
{
    if (!theAgent)
        theAgent = std::make_unique<HardwareResourceViewAgent>();
}

bool RegistryDeviceInitCheck()
{
    RegistryDeviceInit();
    return theAgent != nullptr;
}

void RegistryDeviceShutdown()
{
    theAgent.reset();
}

unsigned GetRegDeviceCount()
{
    return allDevices().Count();
}

unsigned GetRegResourceCount(unsigned device)
{
    return listOf(device, &HrvDevice::resources).Count();
}

unsigned GetRegDriverCount(unsigned device)
{
    return listOf(device, &HrvDevice::drivers).Count();
}

unsigned GetRegStringCount(unsigned device)
{
    return listOf(device, &HrvDevice::strings).Count();
}

bool GetRegDevice(unsigned device, RegDevice& out)
{
    const HrvDevice* const found = itemAt(allDevices(), device);
    if (!found)
        return false;
    storePadded(out.name, textOf(found->name));
    out.systemDevice = found->systemDevice;
    out.phantomDevice = found->phantomDevice;
    return true;
}

bool GetRegResource(unsigned device, unsigned resource, RegResource& out)
{
    const HrvResource* const found = itemAt(listOf(device, &HrvDevice::resources), resource);
    if (!found)
        return false;
    out.type = found->type;
    out.reserved = found->reserved;
    if (isRange(found->type)) {
        out.firstValue = startOf(*found);
        out.secondValue = endOf(*found);
    } else {
        out.firstValue = (out.firstValue & ~std::uint64_t{UINT32_MAX}) | numberOf(*found);
    }
    return true;
}

bool GetRegDriver(unsigned device, unsigned driver, RegDriver& out)
{
    const HrvDeviceDriver* const found = itemAt(listOf(device, &HrvDevice::drivers), driver);
    if (!found)
        return false;
    storePadded(out.name, textOf(found->name));
    storePadded(out.description, textOf(found->description));
    return true;
}

bool GetRegString(unsigned device, unsigned text, int length, char* key, char* value)
{
    const KeyNameString* const found = itemAt(listOf(device, &HrvDevice::strings), text);
    if (!found || length < 1 || !key || !value)
        return false;
    storePadded({key, key + length}, textOf(found->key));
    storePadded({value, value + length}, textOf(found->value));
    return true;
}

bool GetRegKeyString(unsigned device, unsigned length, char* key, char* value)
{
    const KeyNameString* const found = findItem(listOf(device, &HrvDevice::strings), [&](const KeyNameString& entry) {
        return key && ascii::equalsIgnoringCase(textOf(entry.key), key);
    });
    if (!found || length < 1 || !value)
        return false;
    storePadded({value, length}, textOf(found->value));
    return true;
}

bool CheckHLib()
{
    char name[] = "./libospi.so";
    HLib = OpenDynamicLib(name);
    if (!HLib)
        dbgprintf("error: did not open shared library (%s).\n", name);
    return HLib != nullptr;
}
