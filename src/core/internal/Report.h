// What the library's report writers share.
#pragma once

#include "core/XmlObject.h"

#include <string>
#include <string_view>

namespace vex {

/// An element with nothing but its tag.
XmlObject makeElement(const std::string& tag);

/// An element <structure name="..." caption="..."/>, as reports and their groups begin. The caller translates.
XmlObject makeStructure(const std::string& name, const std::string& caption);

/// The most that putXmlAttribute() writes for a name and a value.
constexpr std::size_t xmlAttributeRoom(std::string_view name, std::string_view value)
{
    constexpr std::size_t kLongestEscape = 6;
    return name.size() + kLongestEscape * value.size() + 4;
}

/// Writes ` name="value"` as an element's text holds it, the value cut where SetAttribute would cut it and escaped,
/// and answers the end. There must be xmlAttributeRoom() characters at `out`. For writers that put out many elements
/// of one shape without building them.
char* putXmlAttribute(char* out, std::string_view name, std::string_view value);

} // namespace vex
