// The report of a large table is written as text while it is decoded. Building every property as an element first,
// and writing and freeing it after, takes several times as long as the decoding itself.
#pragma once

#include "core/XmlObject.h"

#include <string>

namespace vex::smbios {

/// While one lives, a structure that a decoder on this thread appends to the element is written straight into the
/// text instead, as the element's child at depth 1 would be.
class DirectText {
public:
    DirectText(XmlObject& element, std::string& text);
    ~DirectText();
    DirectText(const DirectText&) = delete;
    DirectText& operator=(const DirectText&) = delete;

    /// The text that stands for the element, or null when there is none. Children that the element holds already
    /// are moved into the text first, so that they stay ahead of what follows.
    static std::string* of(XmlObject& element);

private:
    XmlObject& m_element;
    std::string& m_text;
    DirectText* m_outer;
};

} // namespace vex::smbios
