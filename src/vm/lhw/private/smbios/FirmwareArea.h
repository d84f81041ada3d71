#pragma once

#include <cstddef>

namespace vex::smbios {

/// The physical memory that ROMBuffer holds an image of.
inline constexpr unsigned long kFirmwareAreaStart = 0xF0000;
inline constexpr std::size_t kFirmwareAreaSize = 0x10000;

} // namespace vex::smbios
