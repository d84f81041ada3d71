// The form of a property of the SMBIOS report, for the exported writers and for the decoders.
#pragma once

#include "core/XmlObject.h"

#include <cstdint>
#include <string>

namespace vex::smbios {

/// Appends a property. A value or raw value that is empty or all white space reads "Not available".
void addProperty(XmlObject& parent, const char* name, const std::string& caption, const std::string& value,
                 const std::string& raw = {}, const std::string& description = {});

/// A property that is not an element yet.
struct Property {
    const char* name;
    std::string caption;
    std::string value;
    std::string raw;
    std::string description;

    /// As addProperty.
    void appendTo(XmlObject& parent) const;
    /// The text of that element as a child of a structure at depth 1.
    void appendText(std::string& text) const;
};

/// Upper-case hexadecimal digits, at least `width` of them.
std::string hexDigits(std::uint64_t value, std::size_t width);

/// At least 2, 4, 8 or 16 such digits, and an "h".
std::string formatHex8(std::uint8_t value);
std::string formatHex16(std::uint32_t value);
std::string formatHex32(std::uint32_t value);
std::string formatHex64(std::uint64_t value);

} // namespace vex::smbios
