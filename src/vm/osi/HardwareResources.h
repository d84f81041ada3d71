// The machine's devices as the operating system sees them, with the resources that each holds.
#pragma once

#include "core/TypeList.h"
#include "support/Export.h"

#include <cstdint>

enum HwResCode : std::int32_t { HwResUnknown = 0, HwResIrq = 1, HwResDma = 2, HwResIo = 3, HwResMemory = 4 };

/// The untranslated name of each HwResCode: "Unknown", "IRQ", "DMA", "I/O" and "MEM".
VEX_EXPORT extern const char* const DfwHwResDescr[5];

/// An interrupt line, a DMA channel, or a range of I/O ports or of memory.
class VEX_EXPORT HrvResource {
public:
    /// From DfwHwResDescr. A type that has no text there is "Unknown".
    const char* GetTypeDescr() const;

    HwResCode type = HwResUnknown;
    std::uint32_t reserved = 0;
    /// The number of a line or channel, or the *last* address of a range. RegResource has it the other way round.
    std::uint64_t firstValue = 0;
    /// The first address of a range.
    std::uint64_t secondValue = 0;
};

/// One entry about a device in the system's hardware configuration file.
struct VEX_EXPORT KeyNameString {
    char key[255] = {};
    char value[4096] = {};
};

struct VEX_EXPORT HrvDeviceDriver {
    char name[256] = {};
    char description[256] = {};
};

/// A device. It owns what its lists point at, which must come from `new`.
class VEX_EXPORT HrvDevice {
public:
    HrvDevice();
    HrvDevice(HrvDevice&& other) noexcept;
    HrvDevice& operator=(HrvDevice&& other) noexcept;
    ~HrvDevice();

    char name[256] = {};
    /// It stands for a bus or for the kernel itself.
    bool systemDevice = false;
    /// Its range was found inside that of another device.
    bool phantomDevice = false;
    TTypeList<HrvResource*> resources;
    TTypeList<HrvDeviceDriver*> drivers;
    TTypeList<KeyNameString*> strings;

private:
    void DeleteItems();
};

// Two lists for the use of clients. The library neither fills nor reads them.
VEX_EXPORT extern TTypeList<HrvResource> ResourceListProxy;
VEX_EXPORT extern TTypeList<HrvDevice> DeviceListProxy;
