#pragma once

#include "base/Ascii.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vex {

constexpr bool isLegalInXml(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte != 0xFF) || ascii::isSpace(c);
}

/// The text before its first byte that is not legal in XML.
inline std::string_view legalPrefix(std::string_view text)
{
    // Every attribute passes here, and a look-up is quicker than the comparisons.
    static constexpr auto kIsLegal = [] {
        std::array<bool, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = isLegalInXml(static_cast<char>(byte));
        return table;
    }();
    return {text.begin(), std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return kIsLegal[c]; })};
}

/// The text with the eight references that the library knows replaced by their characters.
std::string convertEntities(std::string_view text);

} // namespace vex
