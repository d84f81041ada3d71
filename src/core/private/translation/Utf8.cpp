#include "core/CharacterSets.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Sequence {
    int length;
    std::uint8_t leadMask;
    std::uint8_t leadValue;
    std::uint32_t smallest;
    std::uint32_t largest;
};

// The first definition of UTF-8, which reaches beyond Unicode.
constexpr Sequence kSequences[] = {
    {1, 0x80, 0x00, 0, 0x7F},           {2, 0xE0, 0xC0, 0x80, 0x7FF},         {3, 0xF0, 0xE0, 0x800, 0xFFFF},
    {4, 0xF8, 0xF0, 0x10000, 0x1FFFFF}, {5, 0xFC, 0xF8, 0x200000, 0x3FFFFFF}, {6, 0xFE, 0xFC, 0x4000000, 0x7FFFFFFF},
};

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr int kInvalid = -1;

// Every byte after the first is 10xxxxxx.
constexpr int kContinuationBits = 6;
constexpr std::uint8_t kContinuationMask = 0xC0;
constexpr std::uint8_t kContinuationValue = 0x80;
constexpr std::uint8_t kPayloadMask = 0x3F;

} // namespace

int utfmbtowc(wchar_t* out, char* s, unsigned long n)
{
    if (!s)
        return 0;
    if (n == 0)
        return kInvalid;

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s);
    const auto* sequence = std::ranges::find_if(
        kSequences, [&](const Sequence& row) { return (bytes[0] & row.leadMask) == row.leadValue; });
    if (sequence == std::end(kSequences) || n < static_cast<unsigned long>(sequence->length))
        return kInvalid;

    std::uint32_t value = bytes[0] - sequence->leadValue;
    for (int i = 1; i < sequence->length; ++i) {
        if ((bytes[i] & kContinuationMask) != kContinuationValue)
            return kInvalid;
        value = value << kContinuationBits | (bytes[i] & kPayloadMask);
    }
    if (value < sequence->smallest)
        return kInvalid;

    *out = static_cast<wchar_t>(value);
    return sequence->length;
}

int utfwctomb(char* s, wchar_t wc)
{
    if (!s)
        return 0;

    auto value = std::char_traits<wchar_t>::to_int_type(wc);
    const auto* sequence = std::ranges::find_if(kSequences, [&](const Sequence& row) { return value <= row.largest; });
    if (sequence == std::end(kSequences))
        return kInvalid;

    for (int i = sequence->length - 1; i > 0; --i, value >>= kContinuationBits)
        s[i] = static_cast<char>(kContinuationValue | (value & kPayloadMask));
    s[0] = static_cast<char>(sequence->leadValue | value);
    return sequence->length;
}

std::string UTF32toUTF8(unsigned int codePoint)
{
    if (codePoint > kLastCodePoint)
        return "BAD UTF-32 data! Outside of UCS-4 scope.\n";

    char bytes[std::size(kSequences) + 1] = {};
    utfwctomb(bytes, static_cast<wchar_t>(codePoint));
    return bytes;
}
