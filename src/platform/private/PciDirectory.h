#pragma once

#include <string_view>

namespace vex {

/// Where the kernel keeps a directory for each PCI function.
inline constexpr std::string_view kPciDirectory = "/sys/bus/pci/devices/";

} // namespace vex
