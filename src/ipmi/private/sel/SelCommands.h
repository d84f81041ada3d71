// The exchanges with the controller about its event log. A failure is told in the debug output.
#pragma once

#include "ipmi/IPMISelLog.h"

#include <functional>

namespace vex::ipmi {

/// Hands over the entries in order. Answers false when one could not be read, as the first of an empty log cannot.
bool forEachSelEntry(IPMISelLog& log, const std::function<void(IPMI_SEL_EVENT_RECORD&)>& visit);

/// Answers whether the controller reported the erasure as complete.
bool eraseSel(IPMISelLog& log);

} // namespace vex::ipmi
