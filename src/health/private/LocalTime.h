#pragma once

#include <ctime>

namespace vex {

inline std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    tzset(); // localtime_r need not notice that the zone has changed.
    localtime_r(&now, &local);
    return local;
}

} // namespace vex
