/*
 * Decodes Shift-JIS text and converts it to UTF-8 or to JIS codes. Shift_JIS_Byte_Sex takes one
 * character of one or two bytes, the lookup maps its code to Unicode, and SHIFT_JIS_TRANSLATE_XXX
 * repeats this to the end of the text.
 */
#include "core/CharacterSets.h"

#include "core/Translation.h"

#include <algorithm>
#include <span>

const ShiftJisMapping SJIS_UUCODE[] = {
#include "core/private/translation/ShiftJisTable.inc"
    {0, 0},
};

namespace {

constexpr bool isLeadByte(unsigned char byte)
{
    const bool isKatakana = byte >= 0xA1 && byte <= 0xDF;
    return byte >= 0x80 && !isKatakana;
}

} // namespace

char* Shift_JIS_Byte_Sex(char* p, unsigned short* code)
{
    // The answer points at the last byte taken, so the caller adds 1. A lead byte cut off by the
    // end of the text gives 0, and the terminator is not passed over.
    const auto first = static_cast<unsigned char>(*p);
    if (!isLeadByte(first))
        *code = first;
    else if (p[1] == '\0')
        *code = 0;
    else
        *code = static_cast<unsigned short>(first << 8 | static_cast<unsigned char>(*++p));
    return p;
}

unsigned short shiftfjis_to_unicode32_lookup(unsigned short code)
{
    // The closing row of zeros is left out, since the binary search needs the rows in ascending
    // order of shiftJis.
    const std::span rows(SJIS_UUCODE, std::size(SJIS_UUCODE) - 1);
    const auto row = std::ranges::lower_bound(rows, code, {}, &ShiftJisMapping::shiftJis);
    return row != rows.end() && row->shiftJis == code ? row->unicode : code;
}

char* Shift_JIS_to_UTF32(char* p, unsigned long* codePoint)
{
    unsigned short code = 0;
    char* last = Shift_JIS_Byte_Sex(p, &code);
    *codePoint = shiftfjis_to_unicode32_lookup(code);
    return last;
}

std::string SHIFT_JIS_TRANSLATE_XXX(char* text)
{
    std::string converted;
    while (*text != '\0') {
        unsigned long codePoint = 0;
        text = Shift_JIS_to_UTF32(text, &codePoint) + 1;
        converted += UTF32toUTF8(static_cast<unsigned int>(codePoint));
    }
    return converted;
}

std::string UTF8(std::string text)
{
    return SHIFT_JIS_TRANSLATE_XXX(text.data());
}

std::string SHIFT_JIS_TRANSLATE(const char* text)
{
    return UTF8(Translate(text));
}

void shiftjis_to_jis(int* first, int* second)
{
    const int lead = *first & 0xFF;
    const int trail = *second & 0xFF;

    // One lead byte covers two rows. The trail bytes of the odd row skip 0x7F.
    const bool isOddRow = trail < 0x9F;
    // Lead bytes jump from 0x9F to 0xE0, a gap that the second offset closes. The bytes 0x93 0xFA
    // give (0x93 - 0x70) * 2 = 0x46 and 0xFA - 0x7E = 0x7C.
    const int rowOffset = lead < 0xA0 ? 0x70 : 0xB0;
    const int oddCellOffset = trail >= 0x80 ? 0x20 : 0x1F;

    *first = (lead - rowOffset) * 2 - (isOddRow ? 1 : 0);
    *second -= isOddRow ? oddCellOffset : 0x7E;
}

void HexDump(unsigned char*, int) {}
