#include "vm/osi/HardwareResources.h"

#include <algorithm>

static_assert(sizeof(HrvResource) == 24 && sizeof(KeyNameString) == 4351 && sizeof(HrvDeviceDriver) == 512);

const char* const DfwHwResDescr[] = {"Unknown", "IRQ", "DMA", "I/O", "MEM"};

TTypeList<HrvResource> ResourceListProxy;
TTypeList<HrvDevice> DeviceListProxy;

const char* HrvResource::GetTypeDescr() const
{
    return DfwHwResDescr[type >= HwResUnknown && type <= HwResMemory ? type : HwResUnknown];
}

HrvDevice::HrvDevice() = default;

HrvDevice::HrvDevice(HrvDevice&& other) noexcept = default;

HrvDevice& HrvDevice::operator=(HrvDevice&& other) noexcept
{
    if (this != &other) {
        DeleteItems();
        std::ranges::copy(other.name, name);
        systemDevice = other.systemDevice;
        phantomDevice = other.phantomDevice;
        resources = std::move(other.resources);
        drivers = std::move(other.drivers);
        strings = std::move(other.strings);
    }
    return *this;
}

HrvDevice::~HrvDevice()
{
    DeleteItems();
}

void HrvDevice::DeleteItems()
{
    DeleteAllListItems(resources);
    DeleteAllListItems(drivers);
    DeleteAllListItems(strings);
}
