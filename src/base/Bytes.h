// Single bytes and bits of a number.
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

/// Bits `high` down to `low` of a field, as a number.
constexpr std::uint32_t bits(std::uint32_t field, unsigned high, unsigned low)
{
    return (field >> low) & (UINT32_MAX >> (31 - high + low));
}

constexpr bool bit(std::uint64_t field, unsigned number)
{
    return (field >> number) & 1;
}

} // namespace vex
