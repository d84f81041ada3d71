#include "platform/Clock.h"

#include "machine/Machine.h"

int SleepMS(short milliseconds)
{
    if (milliseconds >= 0)
        vex::machine::sleepFor(std::chrono::milliseconds(milliseconds));
    return 0;
}

std::time_t GetClockTime()
{
    return vex::machine::calendarTime();
}
