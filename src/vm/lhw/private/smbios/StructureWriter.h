// All that a decoder needs. It owns bounds, translation and the element, so that a decoder reads like the layout
// that it decodes:
//
//     StructureWriter out(structure, strings, 21, smbdef::builtInPointingDevice, "Built-in Pointing Device");
//     out.choice(smbdef::pointingDeviceType, "Pointing Device Type", kPointingTypes, out.byte(0x04));
//     out.hex16(smbdef::pointingDeviceButtons, "Pointing Device Button Count", out.byte(0x06));
//     out.appendTo(parent);
#pragma once

#include "base/ByteView.h"
#include "base/Bytes.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/XmlObject.h"
#include "core/internal/TranslatedFormat.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/private/smbios/CodeList.h"
#include "vm/lhw/private/smbios/Property.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vex::smbios {

using vex::bit;
using vex::bits;

/// Type, length and handle.
inline constexpr std::size_t kHeaderSize = 4;

/// The bytes that the structure's length covers.
inline ByteView formattedArea(const unsigned char* structure)
{
    return {structure, structure[1]};
}

/// Whether the table that is being decoded is of this version or a later one.
bool versionAtLeast(unsigned major, unsigned minor);

/// The translated "Unknown" for a field that says so, else the text.
std::string unknownIf(bool unknown, std::string text);

/// "invalid (0ch)", in the place of the text of a code that has none.
std::string invalidCode(unsigned code);

/// Adds the error "Invalid SMBIOS record" to the report at once, so it stands ahead of the structure's element.
void reportInvalidRecord(XmlObject& report, const std::string& detail);

/// Reads one structure and builds its element. As a ByteView it is the formatted area, so size() is the structure's
/// length and every field beyond it reads as 0.
///
/// Each writer appends one property. It translates the caption, never the name; and a value only when that is a Text.
/// A blank value reads "Not available", and so does `raw` unless a writer gives one.
class StructureWriter : public ByteView {
public:
    StructureWriter(unsigned char* structure, const std::string* strings, std::uint8_t type, const char* name,
                    Text caption);

    /// Characters that lie in the formatted area itself, up to a zero byte.
    std::string charactersAt(std::size_t offset, std::size_t count) const
    {
        return std::string(ByteView::text(offset, count));
    }

    /// The string whose number is the byte at `offset`; empty when there is none.
    const std::string& stringAt(std::size_t offset) const { return m_strings[byte(offset)]; }

    /// That string as the value.
    void string(const char* name, Text caption, std::size_t offset);

    /// A value that is ready to be shown, with a raw text or a raw number.
    void text(const char* name, Text caption, std::string value, std::string raw = {});
    void text(const char* name, Text caption, std::string value, unsigned long raw);

    void decimal(const char* name, Text caption, unsigned long value, Text description = "");

    /// As formatHex16 and formatHex32 write them.
    void hex16(const char* name, Text caption, std::uint32_t value);
    void hex32(const char* name, Text caption, std::uint32_t value);

    /// The text of the code, or "Undetermined" beyond the list, with the code as `raw`.
    void choice(const char* name, Text caption, CodeList list, unsigned code);

    void flag(const char* name, Text caption, bool set, Text whenSet = "Yes", Text whenClear = "No");

    /// For what is not a property. It follows the properties written so far.
    XmlObject& element();

    /// The last call. Without it nothing reaches the report.
    void appendTo(XmlObject& parent);

private:
    void add(const char* name, Text caption, std::string value, std::string raw, std::string description = {});
    void appendText(std::string& text) const;
    void appendStartTag(std::string& text, bool empty) const;

    const std::string* m_strings;
    XmlObject m_element;
    /// Those that are not in the element yet.
    std::vector<Property> m_properties;
};

} // namespace vex::smbios
