// Finding the management ASIC, and selecting its I2C buses.
#pragma once

#include "controllers/BusWiring.h"
#include "core/XmlObject.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace vex {

/// Exactly `digits` characters from the start of the text, read as BusWiring describes.
std::uint32_t fixedWidthHex(const char* text, unsigned digits);

struct PciId {
    unsigned long vendor;
    unsigned long device;
    bool operator==(const PciId&) const = default;
};

inline constexpr PciId kRmx2Device{0x1D6E, 0x5A01};
inline constexpr PciId kRmx3Device{0x1D6F, 0x5B03};

/// These take an element of the PCI summary. What it does not state is 0.
PciId pciIdOf(const XmlObject& function);
int decimalProperty(const XmlObject& function, const char* name);

/// The I/O base of the first function 0 in the PCI summary that has one of the ids. It is 0 when that has none.
std::optional<std::uint16_t> findIoBase(const XmlObject& pciSummary, std::initializer_list<PciId> ids);

/// Whether the ASIC's 256 ports can lie there. Counted from 0, or wrapping round from a base that was read as all ones,
/// they would be those of the DMA controller and the timer.
constexpr bool isUsableIoBase(std::uint16_t ioBase)
{
    return ioBase != 0 && ioBase <= 0xFF00;
}

inline constexpr unsigned char kScanChainMethod = 1;
inline constexpr unsigned char kGpioMethod = 2;
inline constexpr unsigned char kNoMethod = 3;

/// `otherMethod` is the code of a method that is neither "SCAN CHAIN" nor "GPIO".
BusWiring readBusWiring(const XmlObject& description, unsigned char otherMethod);

void selectBus(const BusWiring& wiring, std::uint16_t ioBase, unsigned char bus);

} // namespace vex
