#pragma once

#include "core/XmlObject.h"

#include <string>
#include <vector>

namespace vex::test {

/// "name=value" for each child; a structure has no value.
inline std::vector<std::string> propertiesOf(const XmlObject& parent)
{
    std::vector<std::string> properties;
    for (const XmlObject& child : parent.GetObjects())
        properties.push_back(child.GetAttributeValue("name") + '=' + child.GetAttributeValue("value"));
    return properties;
}

} // namespace vex::test
