// Formatting, copying and comparing of texts. Nothing here keeps state.
#pragma once

#include "support/Export.h"

#include <string>

/// Formats like printf in the "C" locale, to any length. A zero byte in the result ends it.
VEX_EXPORT std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A copy for the caller to release with delete[].
VEX_EXPORT char* stringdup(const char* text);

/// Orders texts with their numbers taken as numbers, so "disk2" comes before "disk10": negative, 0 or positive.
VEX_EXPORT int strnumcmp(const char* a, const char* b);
VEX_EXPORT int strnumcmp(const std::string& a, const std::string& b);

/// Orders texts without regard to the case of ASCII letters, by their first `len` characters or, with 0, whole.
VEX_EXPORT int compare_nocase(const char* a, const char* b, unsigned len = 0);
VEX_EXPORT int compare_nocase(const std::string& a, const std::string& b, unsigned len = 0);

/// Orders wide texts by towupper, and so by the host program's locale. A null pointer is equal to anything.
VEX_EXPORT int compare_nocase(const wchar_t* a, const wchar_t* b);

/// Joins two texts. A null pointer counts as the empty text.
VEX_EXPORT std::string operator+(const char* a, const std::string& b);

VEX_EXPORT std::size_t LengthOfString(const std::string& text);

/// Cuts the next token off the front of `text`. Separators end a token and are dropped; each of the `singles` ends a
/// token and is one itself.
VEX_EXPORT std::string StringToken(std::string& text, const std::string& separators, const std::string& singles);
