#pragma once

#include "core/XmlObject.h"

#include <string_view>

namespace vex {

/// The first child with that tag whose attribute has the value in any letter case, or null. Unlike a path, it takes
/// the value as it is, with any quotes and brackets.
const XmlObject* findChild(const XmlObject& parent, const char* tag, const char* attribute, std::string_view value);

/// The list of the system configuration that is keyed with a machine id, or null.
const XmlObject* findSystem(const XmlObject& configuration, unsigned short machineId);

} // namespace vex
