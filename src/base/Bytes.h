// Single bytes of a number, for the requests that are put together from them.
#pragma once

#include <concepts>
#include <cstdint>

namespace vex {

/// Bits 0 to 7.
constexpr std::uint8_t lowByte(std::integral auto number)
{
    return static_cast<std::uint8_t>(number);
}

/// Bits 8 to 15.
constexpr std::uint8_t highByte(std::integral auto number)
{
    return lowByte(number >> 8);
}

} // namespace vex
