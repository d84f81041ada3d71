/*
 * Converts text to numbers and back, and trims it. The whole-number parsers share parseWhole,
 * refuse empty text and anything left over after the number, and log a message before they throw.
 * ParseDouble refuses only empty text, and ConvertHexString refuses nothing.
 */
#include "core/StringParseUtility.h"

#include "base/Ascii.h"
#include "base/ClassicLocale.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

using namespace vex;

namespace {

template <typename Exception>
[[noreturn]] void refuse(const std::string& message)
{
    dbgprintf("%s\n", message.c_str());
    throw Exception(message);
}

template <typename Number>
Number parseWhole(const std::string& text, int base, Number (*convert)(const char*, char**, int))
{
    const ClassicLocale locale;
    char* end = nullptr;
    const Number number = convert(text.c_str(), &end, base);
    // With 12x the conversion stops at x, short of the end, and the text is refused. So is text
    // with a null character inside.
    if (end != text.c_str() + text.size())
        refuse<std::invalid_argument>("parselong invalid argument " + text);
    return number;
}

} // namespace

bool StringParseUtility::IsWhitespace(char c)
{
    return ascii::isSpace(c);
}

std::string StringParseUtility::Trim(const std::string& text, unsigned int length)
{
    // The cut comes before the trimming, so leading blanks count towards the length. Zero means
    // the whole text.
    return std::string(ascii::trim(std::string_view(text).substr(0, length == 0 ? text.size() : length)));
}

long StringParseUtility::ParseLong(std::string text, int base)
{
    if (text.empty())
        refuse<std::invalid_argument>("parselong string to parse has size 0");

    const long number = parseWhole(text, base, std::strtol);
    // strtol answers the limit itself for a number out of range, so the two limits are refused as
    // well.
    if (number == LONG_MIN)
        refuse<std::underflow_error>("parselong underflow argument " + text);
    if (number == LONG_MAX)
        refuse<std::overflow_error>("parselong overflow argument " + text);
    return number;
}

unsigned long StringParseUtility::ParseULong(std::string text, int base)
{
    if (text.empty())
        refuse<std::invalid_argument>("parseulong string size 0");
    return parseWhole(text, base, std::strtoul);
}

double StringParseUtility::ParseDouble(std::string text)
{
    if (text.empty())
        refuse<std::invalid_argument>("parsedouble string size 0");

    const ClassicLocale locale;
    return std::strtod(text.c_str(), nullptr);
}

unsigned long StringParseUtility::ConvertHexString(std::string text)
{
    // All but the last eight digits are shifted out at the top.
    std::uint32_t number = 0;
    // For 1F the number goes from 1 to 16 + 15 = 31. A character with a negative digit value
    // counts as the digit 0.
    for (const char c : text)
        number = number << 4 | std::max(ascii::hexDigitValue(c), 0);
    return number;
}

std::string StringParseUtility::LongToString(long value, int base)
{
    return base == 16 ? strprintf("%lx", value) : std::to_string(value);
}
