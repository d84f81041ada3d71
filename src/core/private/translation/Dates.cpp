/*
 * Formats times and durations in the style of the translator's language. A public function takes a
 * pattern from currentPatterns, the time or duration is broken down into Fields, and expand
 * replaces each % letter through fieldText, which sends the names of months and weekdays to
 * Translate. A time of 0 stands for the present.
 */
#include "core/Dates.h"

#include "core/Strings.h"
#include "core/Translation.h"
#include "machine/Machine.h"

#include <climits>
#include <ctime>
#include <string_view>

namespace {

// The letters are those of strftime, which we cannot use: it follows the host's locale and not our catalogs. A number
// is padded to two places only after the flag 0 (with a zero) or _ (with a blank).
struct Patterns {
    std::string_view language;
    std::string_view date;
    std::string_view time;
    std::string_view longDate;
    std::string_view duration;
};

// The Japanese long date holds the Shift-JIS characters for year, month and day.
constexpr Patterns kLanguages[] = {
    {"fr", "%0d/%0m/%Y", "%0H:%0M:%0S", "%A %d %B %Y", "%0H:%0M:%0S"},
    {"it", "%0d/%0m/%Y", "%H.%0M.%0S", "%A %d %B %Y", "%H.%0M.%0S"},
    {"de", "%0d.%0m.%Y", "%0H:%0M:%0S", "%A, %d. %B %Y", "%0H:%0M:%0S"},
    {"es", "%0d/%0m/%Y", "%0I:%0M:%0S %P", "%A, %0d de %B de %Y", "%0H:%0M:%0S"},
    {"ja", "%Y/%0m/%0d", "%H:%0M:%0S", "%Y\x94\x4E%m\x8C\x8E%d\x93\xFA", "%H:%0M:%0S"},
};
constexpr Patterns kOtherLanguages = {"", "%m/%d/%Y", "%0I:%0M:%0S %p", "%A, %B %0d, %Y", "%_H:%0M:%0S"};

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// A broken-down time, or a duration. Hours and years may both be beyond an int.
struct Fields {
    long year = 0;
    int month = 1;
    int day = 1;
    int weekday = 0;
    long hour = 0;
    int minute = 0;
    int second = 0;
};

const Patterns& currentPatterns()
{
    const std::string language = GetTranslatorLanguageCode();
    for (const Patterns& patterns : kLanguages) {
        if (patterns.language == language)
            return patterns;
    }
    return kOtherLanguages;
}

std::string fieldText(char letter, const Fields& fields)
{
    switch (letter) {
    case 'Y':
        return strprintf("%04ld", fields.year);
    case 'm':
        return std::to_string(fields.month);
    case 'B':
        return Translate(kMonths[fields.month - 1]);
    case 'd':
        return std::to_string(fields.day);
    case 'A':
        return Translate(kWeekdays[fields.weekday]);
    case 'H':
        return std::to_string(fields.hour);
    case 'I':
        // Hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1 = 12 and hour 13 gives 24 % 12
        // + 1 = 1.
        return std::to_string((fields.hour + 11) % 12 + 1);
    case 'p':
        return fields.hour < 12 ? "AM" : "PM";
    case 'P':
        return fields.hour < 12 ? "a.m." : "p.m.";
    case 'M':
        return std::to_string(fields.minute);
    // S comes here, and so would any letter without a case; a new one needs its own.
    default:
        return std::to_string(fields.second);
    }
}

std::string expand(std::string_view pattern, const Fields& fields)
{
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            text += pattern[at];
            continue;
        }
        // The flag and the letter are taken without a test for the end, so a pattern must not stop
        // after a % or a flag. With 5 hours, %_H gives a blank and 5, %0H gives 05 and %H gives 5.
        const char flag = pattern[++at];
        const bool padded = flag == '0' || flag == '_';
        const std::string field = fieldText(padded ? pattern[++at] : flag, fields);
        if (padded && field.size() < 2)
            text += flag == '0' ? '0' : ' ';
        text += field;
    }
    return text;
}

long orNow(long time)
{
    return time != 0 ? time : vex::machine::calendarTime();
}

std::string formatTime(std::string_view pattern, long time)
{
    const std::time_t instant = orNow(time);
    std::tm local{};
    // localtime_r, unlike localtime, need not set the time zone from the environment.
    tzset();
    // Fails when the year does not fit into tm; the result is then empty.
    if (!localtime_r(&instant, &local))
        return {};
    // tm counts years from 1900 and months from 0. The long constant keeps the largest years from
    // overflowing.
    return expand(pattern, {local.tm_year + 1900L, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour,
                            local.tm_min, local.tm_sec});
}

} // namespace

std::string GetDateString(long time)
{
    return formatTime(currentPatterns().date, time);
}

std::string GetTimeString(long time)
{
    return formatTime(currentPatterns().time, time);
}

std::string GetTimeDateString(long time)
{
    // Fixed once for both halves, or a date from before midnight could meet a time from after it.
    const long instant = orNow(time);
    return GetDateString(instant) + ' ' + GetTimeString(instant);
}

std::string GetLongDateString(long time)
{
    return formatTime(currentPatterns().longDate, time);
}

std::string GetLongTimeDateString(long time)
{
    const long instant = orNow(time);
    return GetLongDateString(instant) + ' ' + GetTimeString(instant);
}

std::string GetElapsedTimeString(unsigned long seconds)
{
    // 3725 seconds become 1 hour, 2 minutes and 5 seconds. Hours are not turned into days: 90000
    // seconds give 25.
    return expand(currentPatterns().duration, {.hour = static_cast<long>(seconds / 3600),
                                               .minute = static_cast<int>(seconds % 3600 / 60),
                                               .second = static_cast<int>(seconds % 60)});
}

std::string GetElapsedTimeString(double seconds)
{
    // Converting a double beyond the range of unsigned long is undefined, so such values are
    // capped first.
    if (seconds >= static_cast<double>(ULONG_MAX))
        return GetElapsedTimeString(ULONG_MAX);
    if (seconds >= 1.0)
        return GetElapsedTimeString(static_cast<unsigned long>(seconds));
    if (seconds >= 0.001)
        return std::to_string(static_cast<int>(seconds * 1000)) + ' ' + Translate("ms");
    // Zero, negative numbers and NaN end here too.
    return "< 1 " + Translate("ms");
}
