// Texts whose printf format is translated. Never hand the result of Translate to printf yourself.
#pragma once

#include <cstdarg>
#include <string>

namespace vex {

/// Formats like strprintf with the translation of the format, or with the English one when the translation's
/// conversions differ from it.
std::string formatTranslated(const char* englishFormat, ...) __attribute__((format(printf, 1, 2)));

/// The same, for a function that takes a format and its arguments itself.
std::string formatTranslatedArguments(const char* englishFormat, std::va_list arguments)
    __attribute__((format(printf, 1, 0)));

} // namespace vex
