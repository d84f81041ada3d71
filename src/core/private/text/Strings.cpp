/*
 * Formats, copies and compares strings and cuts tokens off them. strnumcmp orders runs of digits
 * by their value, whatever their length, and other characters by their code. The comparisons of
 * std::string pass on to those of C strings, and so see a text only up to its first null
 * character.
 */
#include "core/Strings.h"

#include "base/Ascii.h"
#include "base/Printf.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>

using namespace vex;

namespace {

std::string_view leadingDigits(const char* text)
{
    return {text, std::strspn(text, "0123456789")};
}

// The difference of two decimal numbers of any length, clamped to int.
int clampedDifference(std::string_view a, std::string_view b)
{
    const auto digit = [](std::string_view number, std::size_t place) {
        // Places count from the right, 1 being the units. A place beyond the number is 0, so 007
        // equals 7.
        return place > number.size() ? 0 : number[number.size() - place] - '0';
    };

    // Once the difference has left the range, no later digit can bring it back.
    long difference = 0;
    // For 12 and 9 the difference is 1 after the tens and 1 * 10 + 2 - 9 = 3 after the units.
    for (std::size_t place = std::max(a.size(), b.size()); place > 0; --place)
        difference = std::clamp<long>(difference * 10 + digit(a, place) - digit(b, place), INT_MIN, INT_MAX);
    return static_cast<int>(difference);
}

} // namespace

std::string strprintf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formatArguments(format, arguments);
    va_end(arguments);

    text.resize(std::strlen(text.c_str()));
    return text;
}

char* stringdup(const char* text)
{
    // The caller owns the copy and must release it with delete[].
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

int strnumcmp(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (ascii::isDigit(*a) && ascii::isDigit(*b)) {
            // Runs of equal value fall through to the characters, so a07 and a7 still differ, by 0
            // against 7.
            if (const int difference = clampedDifference(leadingDigits(a), leadingDigits(b)))
                return difference;
        }
        if (*a != *b || *a == '\0')
            return *a - *b;
    }
}

int strnumcmp(const std::string& a, const std::string& b)
{
    return strnumcmp(a.c_str(), b.c_str());
}

int compare_nocase(const char* a, const char* b, unsigned len)
{
    return ascii::compareIgnoringCase(a, b, len == 0 ? SIZE_MAX : len);
}

int compare_nocase(const std::string& a, const std::string& b, unsigned len)
{
    return compare_nocase(a.c_str(), b.c_str(), len);
}

int compare_nocase(const wchar_t* a, const wchar_t* b)
{
    if (!a || !b)
        return 0;
    while (*a != L'\0' && std::towupper(*a) == std::towupper(*b)) {
        ++a;
        ++b;
    }
    return static_cast<int>(std::towupper(*a) - std::towupper(*b));
}

std::string operator+(const char* a, const std::string& b)
{
    std::string joined(a ? a : "");
    joined += b;
    return joined;
}

std::size_t LengthOfString(const std::string& text)
{
    return text.size();
}

std::string StringToken(std::string& text, const std::string& separators, const std::string& singles)
{
    text.erase(0, text.find_first_not_of(separators));

    const bool isSingle = !text.empty() && singles.find(text.front()) != std::string::npos;
    const std::size_t end = isSingle ? 1 : text.find_first_of(separators + singles);
    std::string token = text.substr(0, end);
    // With blank as separator and = as single, "a = b" gives a, = and b. Blanks after a single
    // stay for the next call, which drops them first. An empty token means that nothing was left.
    text.erase(0, isSingle ? end : text.find_first_not_of(separators, end));
    return token;
}
