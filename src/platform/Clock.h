// The time base of the hardware drivers. Any thread may call.
#pragma once

#include "support/Export.h"

#include <ctime>

/// Sleeps for the whole time, also when a signal arrives, and answers 0. A negative count does not sleep.
/// Where "support/Sleep.h" is included too, the argument's type chooses between the two functions of this name.
VEX_EXPORT int SleepMS(short milliseconds);

/// The calendar time in whole seconds.
VEX_EXPORT std::time_t GetClockTime();
