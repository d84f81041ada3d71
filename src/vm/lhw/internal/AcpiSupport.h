#pragma once

#include "core/XmlObject.h"

namespace vex {

/// Whether the parsed text of an SMBIOS report, in English or in the current language, says that the firmware supports
/// ACPI.
bool reportsAcpiSupport(const XmlObject& smbiosReport);

} // namespace vex
