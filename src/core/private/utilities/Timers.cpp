#include "core/Timers.h"

#include "machine/Machine.h"

#include <sys/times.h>
#include <unistd.h>

StopWatch::StopWatch()
{
    Start();
}

void StopWatch::Start()
{
    m_start = vex::machine::monotonicTime();
}

long StopWatch::ElapsedTimeMillisecs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(vex::machine::monotonicTime() - m_start).count();
}

long TickTimer::ms_ticksPerSecond = sysconf(_SC_CLK_TCK);

long TickTimer::GetCurrentTimeInTicks()
{
    tms processTimes{};
    return times(&processTimes);
}
