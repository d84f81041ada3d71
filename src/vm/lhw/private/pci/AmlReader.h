// Picks the PCI devices out of a table in ACPI Machine Language. This is no interpreter: it knows the few objects that
// declare devices and their numbers, steps over some more as a whole, and over everything else a byte at a time.
#pragma once

#include "base/ByteView.h"

#include <vector>

namespace vex {

/// A device, with those declared inside it. What it does not declare is 0.
struct ADRList {
    /// The slot user number.
    std::uint8_t sun = 0;
    /// The device number in the high half and the function number in the low one.
    std::uint32_t adr = 0;
    std::vector<ADRList> children;
};

/// A root bus and the devices directly below it.
struct BBN {
    std::uint8_t number = 0;
    std::vector<ADRList> devices;
};

/// The root buses that have devices. An object that reaches beyond the one around it ends the reading of that one.
/// Throws std::runtime_error when a slot or bus number would have to be computed by a method.
std::vector<BBN> parseDSDT(ByteView table);

} // namespace vex
