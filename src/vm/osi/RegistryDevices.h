// The devices that the operating system knows, by index from 0, and the report of them.
//
// The first call reads the system's files; the list then stays as it is until RegistryDeviceShutdown. A bad index, a
// null pointer or a length below 1 answers false or 0 and writes nothing. Calls from several threads must take turns,
// except those of GetResourceTypeDescr and translateVariableName.
#pragma once

#include "support/Export.h"
#include "vm/osi/HardwareResources.h"

#include <cstdint>
#include <string>

struct RegDevice {
    char name[256];
    bool systemDevice;
    bool phantomDevice;
};

struct RegDriver {
    char name[256];
    char description[256];
};

struct RegResource {
    HwResCode type;
    std::uint32_t reserved;
    /// The first address of a range. The number of a line or channel is in the low 32 bits.
    std::uint64_t firstValue;
    /// The last address of a range.
    std::uint64_t secondValue;
};

/// Builds the list, unless it is there.
VEX_EXPORT void RegistryDeviceInit();
/// The same, and answers whether it is there now.
VEX_EXPORT bool RegistryDeviceInitCheck();
/// Frees the list. The next call reads the files again.
VEX_EXPORT void RegistryDeviceShutdown();

VEX_EXPORT unsigned GetRegDeviceCount();
VEX_EXPORT unsigned GetRegResourceCount(unsigned device);
VEX_EXPORT unsigned GetRegDriverCount(unsigned device);
VEX_EXPORT unsigned GetRegStringCount(unsigned device);

VEX_EXPORT bool GetRegDevice(unsigned device, RegDevice& out);
/// For a line or channel, the upper half of `firstValue` and all of `secondValue` stay as the caller gave them.
VEX_EXPORT bool GetRegResource(unsigned device, unsigned resource, RegResource& out);
VEX_EXPORT bool GetRegDriver(unsigned device, unsigned driver, RegDriver& out);

/// Copies an entry of the hardware configuration into two buffers of `length` bytes. Each text is cut to fit, and the
/// rest of its buffer is filled with zero bytes.
VEX_EXPORT bool GetRegString(unsigned device, unsigned text, int length, char* key, char* value);
/// Likewise copies the value of the first entry with that key, in whichever case.
VEX_EXPORT bool GetRegKeyString(unsigned device, unsigned length, char* key, char* value);

/// The translated name of a type of resource, cut to 32 bytes.
VEX_EXPORT std::string GetResourceTypeDescr(HwResCode type);
/// The translated caption for a key of the hardware configuration. A key without one is its own caption.
VEX_EXPORT std::string translateVariableName(std::string key);

/// The report "osHWResources": every device that has a resource or a driver, named "regDevice" and its index. It is
/// built once in the life of the process, whatever changes later.
VEX_EXPORT std::string hwxGetHWResourceInfo();

/// Loads "./libospi.so" into HLib and answers whether it did. The library itself makes no use of it.
VEX_EXPORT bool CheckHLib();
VEX_EXPORT extern void* HLib;
