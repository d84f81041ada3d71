// Enumerations as vectors, for the matchers.
#pragma once

#include "model/Data.h"

#include <string>
#include <vector>

namespace vex::test {

template <typename T>
std::vector<T> elementsOf(Enumeration<T> enumeration)
{
    std::vector<T> elements;
    while (enumeration.hasMoreElements())
        elements.push_back(enumeration.nextElement());
    return elements;
}

inline std::vector<std::string> namesIn(StructMetaData& structure)
{
    std::vector<std::string> names;
    for (PropertyMetaData* property : elementsOf(structure.getProperties()))
        names.push_back(property->name());
    return names;
}

/// "name=value" for each property.
inline std::vector<std::string> valuesIn(StructData& structure)
{
    std::vector<std::string> values;
    for (PropertyData* property : elementsOf(structure.getProperties()))
        values.push_back(property->metaData()->name() + '=' + property->data()->getStringValue());
    return values;
}

} // namespace vex::test
