#include "core/internal/TranslatedFormat.h"

#include "base/FormatChoice.h"
#include "base/Printf.h"
#include "core/Translation.h"

#include <cstring>

namespace vex {

std::string formatTranslated(const char* englishFormat, ...)
{
    std::va_list arguments;
    va_start(arguments, englishFormat);
    std::string text = formatTranslatedArguments(englishFormat, arguments);
    va_end(arguments);
    return text;
}

std::string formatTranslatedArguments(const char* englishFormat, std::va_list arguments)
{
    const std::string translation = Translate(englishFormat);
    std::string text = formatArguments(chooseFormat(englishFormat, translation.c_str()), arguments);
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace vex
