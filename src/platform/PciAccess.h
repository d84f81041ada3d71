// PCI functions and their configuration space, through "/sys/bus/pci/devices". The kernel shows a user who is not root
// only the first 64 bytes, and lets only root write.
//
// Beware: an index counts in units of the value's width, not in bytes: word 2 is at byte offset 4.
#pragma once

#include "support/Export.h"

#include <string>
#include <vector>

/// One PCI function. The header is cached without a lock, so the first query of it must not race with another.
class VEX_EXPORT PCI_DeviceAccessor {
public:
    /// Takes a name such as "/sys/bus/pci/devices/0000:00:1f.3", and reads nothing yet. A name of any other form
    /// gives an accessor that is not valid and whose four numbers are 0.
    explicit PCI_DeviceAccessor(const std::string& directory);

    bool directoryNameValid() const;
    bool isValid() const { return m_valid; }
    unsigned short getDomain() const { return m_domain; }
    unsigned char getBus() const { return m_bus; }
    unsigned char getDevice() const { return m_device; }
    unsigned char getFunction() const { return m_function; }

    /// The four numbers, as the error texts end with them.
    std::string getErrorDetails() const;

    /// Reads the first 64 bytes into the cache, or throws std::runtime_error.
    void readConfigHeader() const;

    /// A value from the cache, which the first query fills and no write refreshes. Throws std::invalid_argument for
    /// one beyond it. T is unsigned char or unsigned int.
    template <typename T>
    T getConfigHeaderValue(unsigned char index) const;

    /// A value read from the device now; bytes beyond what the kernel shows read as 0. These two throw
    /// std::runtime_error. T is unsigned char, unsigned short or unsigned int.
    template <typename T>
    T getConfigValue(unsigned char index) const;
    template <typename T>
    void setConfigValue(unsigned char index, T value) const;

    /// By validity, domain, bus, device and function.
    bool operator==(const PCI_DeviceAccessor& other) const;
    bool operator<(const PCI_DeviceAccessor& other) const;

private:
    std::string m_directory;
    bool m_valid = false;
    unsigned short m_domain = 0;
    unsigned char m_bus = 0;
    unsigned char m_device = 0;
    unsigned char m_function = 0;
    mutable std::vector<unsigned char> m_header;
};

/// A predicate for searching a list of functions. It does not look at the domain.
struct MatchesBusDeviceAndFunction {
    unsigned char bus;
    unsigned char device;
    unsigned char function;

    bool operator()(const PCI_DeviceAccessor& accessor) const
    {
        return accessor.getBus() == bus && accessor.getDevice() == device && accessor.getFunction() == function;
    }
};

/// All functions, sorted. The first call that finds any makes the list, and it never changes afterwards. Functions in
/// a domain above 0xFFFF are not listed.
VEX_EXPORT const std::vector<PCI_DeviceAccessor>& getSystemPCI_Devices();

/// The listed function with these numbers in the lowest domain, or null. The pointer is good for the process.
VEX_EXPORT const PCI_DeviceAccessor* findPCI_DeviceAccessor(unsigned char bus, unsigned char device,
                                                            unsigned char function);

// One register of the function that findPCI_DeviceAccessor finds. Nothing is thrown: a failure leaves a line in the
// debug output, and a read then answers 0 (not all ones).

VEX_EXPORT unsigned char hwxGetPciConfigBYTE(unsigned char bus, unsigned char device, unsigned char function,
                                             unsigned char index);
VEX_EXPORT unsigned short hwxGetPciConfigWORD(unsigned char bus, unsigned char device, unsigned char function,
                                              unsigned char index);
VEX_EXPORT unsigned int hwxGetPciConfigDWORD(unsigned char bus, unsigned char device, unsigned char function,
                                             unsigned char index);

VEX_EXPORT void hwxSetPciConfigBYTE(unsigned char bus, unsigned char device, unsigned char function,
                                    unsigned char index, unsigned char value);
VEX_EXPORT void hwxSetPciConfigWORD(unsigned char bus, unsigned char device, unsigned char function,
                                    unsigned char index, unsigned short value);
VEX_EXPORT void hwxSetPciConfigDWORD(unsigned char bus, unsigned char device, unsigned char function,
                                     unsigned char index, unsigned int value);

/// A PCI-to-PCI bridge. A table of them ends with a record that is not valid, or after 256 records.
struct _PCIDEVINFO_ {
    unsigned char valid;
    unsigned char bus;
    unsigned char device;
    unsigned char function;
    unsigned char primary;
    unsigned char secondary;
    unsigned char subordinate;
};
static_assert(sizeof(_PCIDEVINFO_) == 7);

/// Finds the first bridge whose secondary bus is `bus`, and stores its position in `index`, which a failure leaves
/// alone. The device and function do not matter. The two functions are the same.
VEX_EXPORT bool FindDaddyBridge(_PCIDEVINFO_* table, unsigned char bus, unsigned char device, unsigned char function,
                                int& index);
VEX_EXPORT bool GetBridgeInfo(_PCIDEVINFO_* table, unsigned char bus, unsigned char device, unsigned char function,
                              int& index);

/// The operating system's own names. Linux has none: these answer false and leave `name` alone.
VEX_EXPORT bool OsGetPCIVendorName(unsigned short vendor, std::string& name);
VEX_EXPORT bool OsGetPCIDeviceName(unsigned short vendor, unsigned short device, std::string& name);
VEX_EXPORT bool OsGetPCIDeviceName(unsigned short vendor, unsigned short device, unsigned short subsystemVendor,
                                   unsigned short subsystemDevice, std::string& name);
