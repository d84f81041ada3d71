// What the library's report writers share.
#pragma once

#include "core/XmlObject.h"

#include <string>

namespace vex {

/// An element with nothing but its tag.
XmlObject makeElement(const std::string& tag);

/// An element <structure name="..." caption="..."/>, as reports and their groups begin. The caller translates.
XmlObject makeStructure(const std::string& name, const std::string& caption);

} // namespace vex
