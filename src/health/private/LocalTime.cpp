#include "health/private/LocalTime.h"

#include "machine/Machine.h"

#include <mutex>

std::tm vex::localTimeNow()
{
    // The C library has a lock for the time zone too, but race detectors cannot see that one.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    const std::time_t now = machine::calendarTime();
    std::tm local{};
    tzset(); // localtime_r need not notice that the zone has changed.
    localtime_r(&now, &local);
    return local;
}
