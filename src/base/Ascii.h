// Characters and texts as ASCII. The functions of <cctype> follow the host program's locale; these do not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex::ascii {

/// Blank, tab, line feed and carriage return.
inline constexpr std::string_view kSpaces = " \t\n\r";

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool isPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

constexpr char toLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string toLower(std::string text)
{
    for (char& c : text)
        c = toLower(c);
    return text;
}

/// The value of a hexadecimal digit in either case, or -1.
constexpr int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char lower = toLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr bool sameIgnoringCase(char a, char b)
{
    return a == b || toLower(a) == toLower(b);
}

/// Orders two zero-terminated texts by at most `limit` characters: negative, 0 or positive.
constexpr int compareIgnoringCase(const char* a, const char* b, std::size_t limit = SIZE_MAX)
{
    for (; limit > 0; --limit, ++a, ++b) {
        if (!sameIgnoringCase(*a, *b))
            return static_cast<unsigned char>(toLower(*a)) - static_cast<unsigned char>(toLower(*b));
        if (*a == '\0')
            break;
    }
    return 0;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameIgnoringCase);
}

constexpr bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    return part.empty() ||
           std::search(text.begin(), text.end(), part.begin(), part.end(), sameIgnoringCase) != text.end();
}

/// The text without the given characters at either end.
constexpr std::string_view trim(std::string_view text, std::string_view characters = kSpaces)
{
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

} // namespace vex::ascii
