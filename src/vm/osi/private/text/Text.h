// Reading the system's text files, looking into texts, and moving texts in and out of fixed records.
#pragma once

#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vex::osi {

/// What separates words in the system's files.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
inline constexpr std::string_view kDigits = "0123456789";

/// A file of the system, or the empty text when it cannot be read.
std::string systemText(std::string_view path);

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
