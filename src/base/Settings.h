#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vex {

/// A key that the library does not ship: an environment variable of exactly two hexadecimal digits per byte.
/// Answers nothing when it is missing or malformed, and in a set-user-ID program.
std::optional<std::vector<std::uint8_t>> readHexSetting(const char* name, std::size_t byteCount);

} // namespace vex
