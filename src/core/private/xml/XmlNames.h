#pragma once

#include "base/Ascii.h"
#include "core/XmlObject.h"

#include <string>
#include <vector>

namespace vex {

/// How tags and attribute names are matched: without regard to case, and up to a zero byte.
inline bool sameName(const std::string& a, const char* b)
{
    return ascii::compareIgnoringCase(a.c_str(), b) == 0;
}

/// The first attribute of that name in a vector of them, or null.
template <typename Attributes>
auto* findByName(Attributes& attributes, const char* name)
{
    for (auto& attribute : attributes) {
        if (sameName(attribute.GetName(), name))
            return &attribute;
    }
    return static_cast<decltype(attributes.data())>(nullptr);
}

/// The value of the attribute of that name, or the empty text.
inline std::string_view valueByName(const std::vector<XmlAttribute>& attributes, const char* name)
{
    const XmlAttribute* attribute = findByName(attributes, name);
    return attribute ? std::string_view(attribute->GetValue()) : std::string_view();
}

inline bool isPropertyNamed(const XmlObject& element, std::string_view name)
{
    return ascii::equalsIgnoringCase(valueByName(element.GetAttributes(), xmldef::name), name) &&
           sameName(element.GetTag(), xmldef::property);
}

} // namespace vex
