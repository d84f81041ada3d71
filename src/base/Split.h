// Cutting a text into lines and words. The pieces are parts of the text, which must outlive them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vex {

/// The lines with their line feeds. A line longer than `maxLength`, which is at least 1, comes in several pieces, as it
/// does from fgets.
std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLength = SIZE_MAX);

/// What lies between runs of the separators, so no word is empty.
std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators);

} // namespace vex
