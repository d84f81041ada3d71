// Measuring how long something takes. Setting the system's clock disturbs neither class.
#pragma once

#include "support/Export.h"

#include <chrono>

/// It starts when it is made and never stops. It is used by one thread at a time.
class VEX_EXPORT StopWatch {
public:
    StopWatch();

    /// Starts again from 0.
    void Start();
    long ElapsedTimeMillisecs() const;

private:
    std::chrono::microseconds m_start{};
};

class VEX_EXPORT TickTimer {
public:
    /// Clock ticks since some fixed point in the past.
    static long GetCurrentTimeInTicks();

    static long ms_ticksPerSecond;
};
