#pragma once

#include "base/Ascii.h"

#include <string>
#include <string_view>

namespace vex {

constexpr bool isLegalInXml(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte != 0xFF) || ascii::isSpace(c);
}

/// The text with the eight references that the library knows replaced by their characters.
std::string convertEntities(std::string_view text);

} // namespace vex
