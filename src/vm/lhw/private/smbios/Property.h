// The form of a property of the SMBIOS report, for the exported writers and for the decoders.
#pragma once

#include "core/XmlObject.h"

#include <cstdint>
#include <string>

namespace vex::smbios {

/// Appends a property. A value or raw value that is empty or all white space reads "Not available".
void addProperty(XmlObject& parent, const char* name, const std::string& caption, const std::string& value,
                 const std::string& raw = {}, const std::string& description = {});

/// Upper-case hexadecimal digits, at least `width` of them.
std::string hexDigits(std::uint64_t value, std::size_t width);

/// At least 2, 4, 8 or 16 such digits, and an "h".
std::string formatHex8(std::uint8_t value);
std::string formatHex16(std::uint32_t value);
std::string formatHex32(std::uint32_t value);
std::string formatHex64(std::uint64_t value);

} // namespace vex::smbios
