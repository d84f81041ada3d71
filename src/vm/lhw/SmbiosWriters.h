// What the SMBIOS report is written with. Nothing here keeps state. Captions, descriptions and list rows are
// translated by the caller, and names never are.
//
//   <structure refnum="0100" name="sysInfo0100" type="1" caption="System Information - Type 1" handle="0100h">
//     <property name="productName" caption="Product Name" value="..." raw="Not available"/>
//
// Threads: any, each on an element of its own.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <string>
#include <type_traits>

// The element of a structure

/// Makes `element` that of the structure, as above. The type written is `type`, whatever the structure holds.
VEX_EXPORT void PrintTableHeaderInfo(XmlObject& element, unsigned char* structure, const std::string& caption,
                                     const std::string& name, unsigned char type);
/// The structure's handle as four hexadecimal digits.
VEX_EXPORT std::string GetHStr(unsigned char* structure);
VEX_EXPORT void AddStructHandleAsXmlAttrib(XmlObject& element, unsigned char* structure);

// Little-endian fields. These do not look at the structure's length.

VEX_EXPORT unsigned short WordAtPos(unsigned char* structure, int offset);
VEX_EXPORT unsigned int DWordAtPos(unsigned char* structure, int offset);
VEX_EXPORT unsigned long long QWordAtPos(unsigned char* structure, int offset);

// Values

/// The text as it is, or the translated "Not available" when it is empty or all white space.
VEX_EXPORT std::string InitPropString(const std::string& text);
/// The number in decimal.
VEX_EXPORT std::string InitPropString(unsigned long number);
/// Whether the text begins with an ASCII letter or digit.
VEX_EXPORT bool IsValidString(std::string text);

// Properties

/// Appends a property, with a `description` unless that is empty. The value and the raw value are each a text or an
/// integer, and go through InitPropString; so a negative number is written as its unsigned 64-bit value. A pointer to
/// a text must not be null.
template <typename Value, typename Raw>
VEX_EXPORT void SetPropInfo(XmlObject& parent, const std::string& name, const std::string& caption,
                            const std::string& description, Value value, Raw raw)
{
    const auto textOf = [](const auto& given) -> std::string {
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(given)>>)
            return InitPropString(static_cast<unsigned long>(given));
        else
            return given;
    };
    SetPropInfo(parent, name, caption, description, textOf(value), textOf(raw));
}

template <>
VEX_EXPORT void SetPropInfo(XmlObject& parent, const std::string& name, const std::string& caption,
                            const std::string& description, std::string value, std::string raw);

/// The same without a description.
template <typename Value, typename Raw>
VEX_EXPORT void SetPropInfo(XmlObject& parent, const std::string& name, const std::string& caption, Value value,
                            Raw raw)
{
    SetPropInfo(parent, name, caption, std::string(), value, raw);
}

/// The same without a raw value either: `raw` reads "Not available".
template <typename Value>
VEX_EXPORT void SetPropInfo(XmlObject& parent, const std::string& name, const std::string& caption, Value value)
{
    SetPropInfo(parent, name, caption, std::string(), value, std::string());
}

/// These append the list's row at `index`, or the translated "Undetermined" beyond the list, with the index as `raw`.
VEX_EXPORT void SetPropFromStringList(XmlObject& parent, const std::string& name, const std::string& caption,
                                      std::string* list, unsigned int count, unsigned int index);
VEX_EXPORT void SetPropFromBitStringList(XmlObject& parent, const std::string& name, const std::string& caption,
                                         std::string* list, unsigned int count, unsigned int index);

/// These append 4, 8 or 16 upper-case hexadecimal digits and an "h".
VEX_EXPORT void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption,
                                  unsigned short value);
VEX_EXPORT void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption,
                                  unsigned int value);
VEX_EXPORT void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption,
                                  unsigned long long value);
