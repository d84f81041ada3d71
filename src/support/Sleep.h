// Not part of <vexcommon.h>: beside the library's own SleepMS(short), a call with a plain int would be ambiguous.
#pragma once

#include "support/Export.h"

/// Sleeps for the whole time, also when a signal arrives.
VEX_EXPORT void SleepMS(unsigned milliseconds);
