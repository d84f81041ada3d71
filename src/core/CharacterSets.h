// Shift-JIS and UTF-8, for front ends whose catalogs are written in Shift-JIS. Nothing here keeps state or reads
// beyond the zero byte that ends a text.
#pragma once

#include "support/Export.h"

#include <string>

struct ShiftJisMapping {
    unsigned short shiftJis;
    unsigned short unicode;
};

/// JIS X 0201 and JIS X 0208 in ascending order of their Shift-JIS codes, ended by a pair of zeros.
VEX_EXPORT extern const ShiftJisMapping SJIS_UUCODE[];

/// A Shift-JIS text in UTF-8. The bytes 0x5C and 0x7E are the yen sign and the overline, as JIS X 0201 has them.
/// A lead byte at the very end is dropped.
VEX_EXPORT std::string UTF8(std::string text);
VEX_EXPORT std::string SHIFT_JIS_TRANSLATE_XXX(char* text);

/// The translation of an English text, converted from Shift-JIS to UTF-8.
VEX_EXPORT std::string SHIFT_JIS_TRANSLATE(const char* text);

/// Reads the code of one Shift-JIS character and answers the address of its last byte. A lead byte at the very end
/// reads as a character of one byte with the code 0.
VEX_EXPORT char* Shift_JIS_Byte_Sex(char* p, unsigned short* code);

/// The same, with the character's Unicode value in place of its code.
VEX_EXPORT char* Shift_JIS_to_UTF32(char* p, unsigned long* codePoint);

/// The Unicode value of a Shift-JIS code, or the code itself when SJIS_UUCODE lacks it.
VEX_EXPORT unsigned short shiftfjis_to_unicode32_lookup(unsigned short code);

/// Turns the lead and trail byte of a Shift-JIS character into its JIS X 0208 pair.
VEX_EXPORT void shiftjis_to_jis(int* first, int* second);

/// The UTF-8 bytes of a code point: none for 0, and an English complaint above U+10FFFF.
VEX_EXPORT std::string UTF32toUTF8(unsigned int codePoint);

/// Reads one character of up to 31 bits from at most `n` bytes of UTF-8. Answers the number of its bytes, -1 when it
/// is malformed, cut short or over-long, and 0 when `s` is null.
VEX_EXPORT int utfmbtowc(wchar_t* out, char* s, unsigned long n);

/// Writes one character as up to six bytes of UTF-8. Answers their number, -1 for a value beyond 31 bits, and 0 when
/// `s` is null.
VEX_EXPORT int utfwctomb(char* s, wchar_t wc);

/// A place for a debugger's breakpoint. It does nothing.
VEX_EXPORT void HexDump(unsigned char* data, int length);
