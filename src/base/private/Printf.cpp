#include "base/Printf.h"

#include "base/ClassicLocale.h"

#include <cstdio>

namespace vex {

std::string formatArguments(const char* format, std::va_list arguments)
{
    const ClassicLocale locale;

    // Nearly every text fits here and is formatted only once.
    char buffer[256];
    std::va_list firstTry;
    va_copy(firstTry, arguments);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, firstTry);
    va_end(firstTry);

    if (length < 0)
        return {};
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, length);

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

} // namespace vex
