#include "base/FormatChoice.h"

#include <algorithm>
#include <string_view>

namespace vex {

namespace {

// Whatever may stand between the percent sign and the conversion letter.
constexpr std::string_view kModifiers = "0123456789$#-+ 'I.*hlqLjzZt";

// Cuts the next conversion off the front of a format. The empty text means that none is left.
std::string_view takeConversion(std::string_view& format)
{
    std::string_view conversion;
    do {
        format.remove_prefix(std::min(format.find('%'), format.size()));
        const std::size_t letter = format.find_first_not_of(kModifiers, 1);
        conversion = letter == std::string_view::npos ? format : format.substr(0, letter + 1);
        format.remove_prefix(conversion.size());
    } while (conversion == "%%");
    return conversion;
}

bool haveSameConversions(std::string_view a, std::string_view b)
{
    while (!a.empty() || !b.empty()) {
        if (takeConversion(a) != takeConversion(b))
            return false;
    }
    return true;
}

} // namespace

const char* chooseFormat(const char* english, const char* translation)
{
    return haveSameConversions(english, translation) ? translation : english;
}

} // namespace vex
