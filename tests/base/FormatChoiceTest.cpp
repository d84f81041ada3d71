#include "base/FormatChoice.h"

#include <gtest/gtest.h>

namespace vex::test {
namespace {

TEST(FormatChoice, TakesATranslationOnlyWithTheSameConversions)
{
    const struct {
        const char* english;
        const char* translation;
        bool taken;
    } cases[] = {
        {"Slot %d of %s", "Steckplatz %d von %s.", true},
        {"%02X percent", "%02X%%", true},
        {"100%%d", "hundert", true},
        {"%d of %s", "%s: %d", false},
        {"%d of %s", "%2$s: %1$d", false},
        {"%d MB", "MB", false},
        {"%d MB", "%d MB%n", false},
        {"Slot %d", "Steckplatz %d%s", false},
        {"%d MB", "%d %", false},
        {"%d MB", "%%d MB", false},
        {"%d MB", "%ld MB", false},
        {"%ld MB", "%ls MB", false},
        {"%d MB", "%*d MB", false},
        {"%.4s", "%s", false},
        {"None", "%s", false},
    };
    for (const auto& [english, translation, taken] : cases)
        EXPECT_STREQ(chooseFormat(english, translation), taken ? translation : english) << translation;
}

} // namespace
} // namespace vex::test
