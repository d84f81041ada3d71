// Single configuration registers by bus, device and function, for callers that want no exceptions.
#include "platform/PciAccess.h"

#include "core/DebugOutput.h"
#include "core/Strings.h"

#include <stdexcept>

namespace {

const PCI_DeviceAccessor& GetPciDeviceAccessorOrThrow(unsigned char bus, unsigned char device, unsigned char function)
{
    if (const PCI_DeviceAccessor* accessor = findPCI_DeviceAccessor(bus, device, function))
        return *accessor;
    throw std::runtime_error(strprintf("Unable to obtain PCI device access for bus %02xh, device %02xh, function %xh\n",
                                       bus, device, function));
}

template <typename T>
T readRegister(unsigned char bus, unsigned char device, unsigned char function, unsigned char index)
{
    try {
        return GetPciDeviceAccessorOrThrow(bus, device, function).getConfigValue<T>(index);
    } catch (const std::exception& error) {
        dbgprintf("%s\n", error.what());
        return 0;
    }
}

template <typename T>
void writeRegister(unsigned char bus, unsigned char device, unsigned char function, unsigned char index, T value)
{
    try {
        GetPciDeviceAccessorOrThrow(bus, device, function).setConfigValue(index, value);
    } catch (const std::exception& error) {
        dbgprintf("%s\n", error.what());
    }
}

} // namespace

unsigned char hwxGetPciConfigBYTE(unsigned char bus, unsigned char device, unsigned char function, unsigned char index)
{
    return readRegister<unsigned char>(bus, device, function, index);
}

unsigned short hwxGetPciConfigWORD(unsigned char bus, unsigned char device, unsigned char function, unsigned char index)
{
    return readRegister<unsigned short>(bus, device, function, index);
}

unsigned int hwxGetPciConfigDWORD(unsigned char bus, unsigned char device, unsigned char function, unsigned char index)
{
    return readRegister<unsigned int>(bus, device, function, index);
}

void hwxSetPciConfigBYTE(unsigned char bus, unsigned char device, unsigned char function, unsigned char index,
                         unsigned char value)
{
    writeRegister(bus, device, function, index, value);
}

void hwxSetPciConfigWORD(unsigned char bus, unsigned char device, unsigned char function, unsigned char index,
                         unsigned short value)
{
    writeRegister(bus, device, function, index, value);
}

void hwxSetPciConfigDWORD(unsigned char bus, unsigned char device, unsigned char function, unsigned char index,
                          unsigned int value)
{
    writeRegister(bus, device, function, index, value);
}
