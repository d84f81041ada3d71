#include "base/Settings.h"

#include "base/Ascii.h"

#include <cstdlib>
#include <cstring>

namespace vex {

std::optional<std::vector<std::uint8_t>> readHexSetting(const char* name, std::size_t byteCount)
{
    const char* digits = secure_getenv(name);
    if (!digits || std::strlen(digits) != 2 * byteCount)
        return std::nullopt;

    std::vector<std::uint8_t> bytes(byteCount);
    for (std::uint8_t& byte : bytes) {
        const int high = ascii::hexDigitValue(*digits++);
        const int low = ascii::hexDigitValue(*digits++);
        if (high < 0 || low < 0)
            return std::nullopt;
        byte = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

} // namespace vex
