// Dates, times and durations as the translator's language writes them: "fr", "it", "de", "es" or "ja". Any other
// code gives the American forms shown here.
//
// A time is in seconds since the epoch and is shown in the local time zone. 0 means now. One that the calendar cannot
// hold gives the empty text. Any thread may call these functions once the catalogs are loaded.
#pragma once

#include "support/Export.h"

#include <string>

/// "7/4/2025"
VEX_EXPORT std::string GetDateString(long time);

/// "03:15:00 PM"
VEX_EXPORT std::string GetTimeString(long time);

/// "7/4/2025 03:15:00 PM"
VEX_EXPORT std::string GetTimeDateString(long time);

/// "Friday, July 04, 2025", with the names translated. The Japanese form is Shift-JIS text.
VEX_EXPORT std::string GetLongDateString(long time);

/// "Friday, July 04, 2025 03:15:00 PM"
VEX_EXPORT std::string GetLongTimeDateString(long time);

/// " 1:02:05". The hours go on beyond 24.
VEX_EXPORT std::string GetElapsedTimeString(unsigned long seconds);

/// The same from one second on, "250 ms" below that, and "< 1 ms" below a millisecond.
VEX_EXPORT std::string GetElapsedTimeString(double seconds);
