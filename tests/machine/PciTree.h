// PCI functions of the simulated machine, as the kernel shows them under /sys/bus/pci/devices:
//
//     addPciFunction("00:1e.0", {.vendor = 0x8086, .device = 0x244E}).bridgeTo(2, 3);
//     addPciFunction("02:04.0", {.vendor = 0x14E4, .device = 0x1648, .classCode = 0x020000}).setDWord(0x10,
//     0xF7000000);
//
// The library lists the functions once, so a test that adds some begins with RUN_IN_OWN_PROCESS().
#pragma once

#include <cstdint>
#include <string>

namespace vex::test {

struct PciIdentity {
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    /// Class, subclass and programming interface.
    std::uint32_t classCode = 0;
    std::uint8_t revision = 0;
    std::uint16_t subVendor = 0;
    std::uint16_t subsystem = 0;
};

/// A handle on the 256 bytes of a function's configuration space. Offsets count bytes.
class PciFunction {
public:
    explicit PciFunction(std::string configPath) : m_configPath(std::move(configPath)) {}

    /// Attach a DeviceModel here for registers that do more than hold a value.
    const std::string& configPath() const { return m_configPath; }

    PciFunction setBytes(unsigned offset, std::string_view bytes) const;
    PciFunction setByte(unsigned offset, std::uint8_t value) const { return set(offset, value, 1); }
    PciFunction setWord(unsigned offset, std::uint16_t value) const { return set(offset, value, 2); }
    PciFunction setDWord(unsigned offset, std::uint32_t value) const { return set(offset, value, 4); }

    /// Gives it the class, header type and bus numbers of a PCI-to-PCI bridge.
    PciFunction bridgeTo(std::uint8_t secondaryBus, std::uint8_t subordinateBus) const;

    std::uint8_t byte(unsigned offset) const { return static_cast<std::uint8_t>(dword(offset)); }
    std::uint16_t word(unsigned offset) const { return static_cast<std::uint16_t>(dword(offset)); }
    std::uint32_t dword(unsigned offset) const;

private:
    PciFunction set(unsigned offset, std::uint32_t value, unsigned width) const;

    std::string m_configPath;
};

/// The address is "bb:dd.f", or "dddd:bb:dd.f" outside domain 0. Registers that the identity does not set are 0.
PciFunction addPciFunction(const std::string& address, const PciIdentity& identity = {});

} // namespace vex::test
