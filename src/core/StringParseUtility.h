#pragma once

#include "support/Export.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

/// Numbers from texts and texts from numbers, the same in every locale. Whatever is thrown is also written to the
/// debug output.
class VEX_EXPORT StringParseUtility {
public:
    /// Blank, tab, line feed and carriage return.
    static bool IsWhitespace(char c);

    /// The first `length` characters (all with 0) without white space at either end.
    static std::string Trim(const std::string& text, unsigned int length = 0);

    /// Throws std::invalid_argument unless the whole text is a number, and std::underflow_error or
    /// std::overflow_error when that reaches the limits of long.
    static long ParseLong(std::string text, int base);

    /// Throws std::invalid_argument unless the whole text is a number. Too large a number saturates; "-1" wraps.
    static unsigned long ParseULong(std::string text, int base);

    /// Throws std::invalid_argument for the empty text only. What is no number gives 0.
    static double ParseDouble(std::string text);

    /// Reads the last eight characters as hexadecimal digits. Any other character counts as the digit 0.
    static unsigned long ConvertHexString(std::string text);

    /// Lower-case hexadecimal for base 16, decimal for any other.
    static std::string LongToString(long value, int base);

    /// The value as a stream writes it: octal for base 8, lower-case hexadecimal for 16, else decimal.
    template <typename T>
    static std::string ValueToString(T value, int base)
    {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << std::setbase(base) << value;
        return stream.str();
    }

    /// Reads `value` as a stream does and answers it. Base 0 accepts the prefixes "0x" and "0". When nothing can be
    /// read, `value` stays as it is.
    template <typename T>
    static T StringToValue(const std::string& text, T& value, int base)
    {
        std::istringstream stream(text);
        stream.imbue(std::locale::classic());
        if (T read{}; stream >> std::setbase(base) >> read)
            value = read;
        return value;
    }
};
