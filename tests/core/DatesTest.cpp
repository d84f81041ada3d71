/*
 * Formats times, dates and durations and checks them against fixed texts. The language given to
 * the translator selects the layout, and its catalog supplies the names of days, months and units.
 * A fixed time zone makes the results independent of the machine that runs the tests.
 */
#include "core/Dates.h"
#include "core/Translation.h"
#include "tests/core/Catalogs.h"

#include <climits>
#include <cmath>

namespace vex::test {
namespace {

// Friday, 4 July 2025 begins, two hours east of Greenwich.
constexpr long kMidnight = 1751580000;
constexpr long kHour = 3600;

class Dates : public testing::Test {
protected:
    // Members are set up first, so the zone already holds here. Choosing English undoes the
    // language that another test has left.
    Dates() { TranslatorInitialize("en", false); }

    // POSIX counts zones westward, so -2 lies two hours east of Greenwich.
    ScopedVariable m_zone{"TZ", "EAST-2"};
};

TEST_F(Dates, FollowTheLanguage)
{
    const struct {
        const char* language;
        const char* shortAtNight;
        const char* longInTheAfternoon;
        const char* duration;
    } cases[] = {
        {"fr", "04/07/2025 00:05:09", "Fri 4 Jul 2025 15:05:00", "01:02:05"},
        {"it", "04/07/2025 0.05.09", "Fri 4 Jul 2025 15.05.00", "1.02.05"},
        {"de", "04.07.2025 00:05:09", "Fri, 4. Jul 2025 15:05:00", "01:02:05"},
        {"es", "04/07/2025 12:05:09 a.m.", "Fri, 04 de Jul de 2025 03:05:00 p.m.", "01:02:05"},
        {"ja", "2025/07/04 0:05:09", "2025\224N7\214\2164\223\372 15:05:00", "1:02:05"},
        {"DE", "7/4/2025 12:05:09 AM", "Fri, Jul 04, 2025 03:05:00 PM", " 1:02:05"},
    };
    for (const auto& [language, shortAtNight, longInTheAfternoon, duration] : cases) {
        // The shortened names show that days and months pass through the catalog. The upper-case
        // DE is not taken for German and gets the English layout.
        writeTranslations(std::string("a.") + language + ".xml", {{"Friday", "Fri"}, {"July", "Jul"}});
        TranslatorInitialize(language, false);
        TranslatorAddCatalog("a");

        EXPECT_EQ(GetTimeDateString(kMidnight + 309), shortAtNight);
        EXPECT_EQ(GetLongTimeDateString(kMidnight + 15 * kHour + 300), longInTheAfternoon);
        EXPECT_EQ(GetElapsedTimeString(3725UL), duration) << language;
    }
}

TEST_F(Dates, TurnAtNoonAndEndWithTheCalendar)
{
    EXPECT_EQ(GetTimeString(kMidnight + 12 * kHour - 1), "11:59:59 AM");
    EXPECT_EQ(GetTimeString(kMidnight + 12 * kHour), "12:00:00 PM");
    // This is 21:00 in Greenwich and 23:00 in the zone, still the last day of 1969.
    EXPECT_EQ(GetLongDateString(-3 * kHour), "Wednesday, December 31, 1969");
    // The year does not fit the calendar, so date and time are both empty and the space between
    // them remains.
    EXPECT_EQ(GetTimeDateString(LONG_MAX), " ");
    EXPECT_EQ(GetLongDateString(LONG_MIN), "");
}

TEST_F(Dates, TakeZeroAsNow)
{
    // The simulated calendar starts on 14 November 2023, at 22:13:20 in Greenwich.
    EXPECT_EQ(GetTimeDateString(0), "11/15/2023 12:13:20 AM");
    EXPECT_EQ(GetLongDateString(0), "Wednesday, November 15, 2023");
}

TEST_F(Dates, ShowDurationsOfAnySize)
{
    writeTranslations("a.en.xml", {{"ms", "msec"}});
    TranslatorAddCatalog("a");

    // 2^64 - 1 = 5124095576030431 * 3600 + 15
    const std::pair<double, const char*> cases[] = {
        {-5, "< 1 msec"},     {0.0004, "< 1 msec"}, {NAN, "< 1 msec"},   {0.001, "1 msec"},
        {0.9999, "999 msec"}, {1.9, " 0:00:01"},    {90000, "25:00:00"}, {INFINITY, "5124095576030431:00:15"},
    };
    // Fractions are cut off, not rounded: 0.9999 gives 999 msec and 1.9 gives one second. Negative
    // values and NaN count as less than a millisecond, hours run on past 24, and infinity stops at
    // the largest 64-bit count of seconds.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GetElapsedTimeString(seconds), text) << seconds;
}

} // namespace
} // namespace vex::test
