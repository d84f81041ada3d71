// The health reports, whose elements are named after their English captions.
#pragma once

#include "core/XmlObject.h"

#include <string>

namespace vex {

/// The root of a report, marked as technical detail.
XmlObject makeHealthReport(const std::string& caption);

void addHealthProperty(XmlObject& report, const std::string& caption, const std::string& value);

} // namespace vex
