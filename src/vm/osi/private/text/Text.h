// Reading the system's text files, cutting them into lines and words, and moving texts in and out of fixed records.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::osi {

/// What separates words in the system's files.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
inline constexpr std::string_view kDigits = "0123456789";

/// A file of the system, or the empty text when it cannot be read.
std::string systemText(std::string_view path);

/// The lines with their line feeds. A line longer than `maxLength` comes in several pieces, as it does from fgets.
std::vector<std::string_view> linesOf(std::string_view text, std::size_t maxLength = SIZE_MAX);

/// What lies between runs of the separators, so no word is empty.
std::vector<std::string_view> wordsOf(std::string_view text, std::string_view separators = kWhiteSpace);

constexpr bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

constexpr bool consistsOf(std::string_view text, std::string_view characters)
{
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

/// The text in a field of a record, which a client may have left unterminated.
template <std::size_t Size>
std::string_view textOf(const char (&field)[Size])
{
    return {field, strnlen(field, Size)};
}

/// Stores as much of the text as fits before a zero byte, and answers how much that was. The two may overlap.
std::size_t storeText(std::span<char> field, std::string_view text);

} // namespace vex::osi
