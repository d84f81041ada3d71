#pragma once

#include <cstdint>

namespace vex {

/// Where a function is within its domain.
struct PciAddress {
    std::uint8_t bus;
    std::uint8_t device;
    std::uint8_t function;

    bool operator==(const PciAddress&) const = default;
};

} // namespace vex
