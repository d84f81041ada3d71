#include "core/Strings.h"
#include "core/StringParseUtility.h"
#include "core/StringTokenizer.h"
#include "tests/machine/TestBed.h"

#include <climits>

namespace vex::test {
namespace {

using Utility = StringParseUtility;

template <typename Exception>
void expectRefused(const std::function<void()>& parse, const std::string& message)
{
    const auto expectThrow = [&] { EXPECT_THAT(parse, testing::ThrowsMessage<Exception>(testing::StrEq(message))); };
    EXPECT_EQ(debugOutputOf(expectThrow), message + "\n");
}

TEST(Strings, FormattingHasNoLimitButEndsAtAZeroByte)
{
    for (const std::size_t length : {255, 256, 100000}) {
        const std::string text(length - 1, 'x');
        EXPECT_EQ(strprintf("%s%d", text.c_str(), 7), text + "7");
    }
    EXPECT_EQ(strprintf("a%cb", 0), "a");
    EXPECT_STREQ(std::unique_ptr<char[]>(stringdup("copy")).get(), "copy");

    const std::string text = "text";
    EXPECT_EQ(static_cast<const char*>(nullptr) + text, "text");
}

TEST(Strings, NumbersInTextsCompareAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        int difference;
    } cases[] = {
        {"disk2", "disk10", -8},
        {"abd", "abc", 1},
        {"n12x", "n12x", 0},
        {"a01", "a1", '0' - '1'},
        {"a", "a1", -'1'},
        {"n3000000000", "n1", INT_MAX},
        {"n1", "n4294967297", INT_MIN},
        {"100000000000000000000000", "99999999999999999999999", 1},
    };
    for (const auto& [a, b, difference] : cases)
        EXPECT_EQ(strnumcmp(a, b), difference) << a << " against " << b;
}

TEST(Strings, CaseIsIgnoredForAsciiLettersOnly)
{
    EXPECT_EQ(compare_nocase("ABC", "abc", 0), 0);
    EXPECT_EQ(compare_nocase("ABCx", "abcy", 3), 0);
    EXPECT_LT(compare_nocase("_", "A", 0), 0);
    EXPECT_LT(compare_nocase("\xC4", "\xE4", 0), 0);
    EXPECT_GT(compare_nocase("\xC4", "a", 0), 0);
    EXPECT_EQ(compare_nocase(L"Abc", L"aBC"), 0);
    EXPECT_EQ(compare_nocase(L"ab", L"abc"), -'C');
    EXPECT_EQ(compare_nocase(L"a", nullptr), 0);
}

TEST(Strings, TokensAreCutOffTheFront)
{
    std::string text = "  ab= c d  ";
    const std::pair<const char*, const char*> steps[] = {
        {"ab", "= c d  "}, {"=", " c d  "}, {"c", "d  "}, {"d", ""}, {"", ""},
    };
    for (const auto& [token, rest] : steps) {
        EXPECT_EQ(StringToken(text, " ", "="), token);
        EXPECT_EQ(text, rest);
    }
}

TEST(StringTokenizer, SkipsRunsOfSeparatorsAndRemembersTheLast)
{
    StringTokenizer tokens(",,key ,=a b", ", =");
    EXPECT_EQ(tokens.GetLastSeparator(), ',');
    EXPECT_EQ(tokens.NextToken(), "key");
    EXPECT_EQ(tokens.GetLastSeparator(), '=');
    EXPECT_EQ(tokens.LeftOverString(), "a b");
    EXPECT_EQ(tokens.NextToken(), "a");
    EXPECT_TRUE(tokens.HasMoreTokens());
    EXPECT_EQ(tokens.NextToken(), "b");
    EXPECT_EQ(tokens.GetLastSeparator(), '\0');
    EXPECT_FALSE(tokens.HasMoreTokens());
    EXPECT_EQ(tokens.NextToken(), "");
}

TEST(StringParseUtility, TrimsWithinTheGivenLength)
{
    EXPECT_EQ(Utility::Trim(" \t\r\n", 0), "");
    EXPECT_EQ(Utility::Trim("  a b\v ", 0), "a b\v");
    EXPECT_EQ(Utility::Trim("  a b  ", 4), "a");
    EXPECT_EQ(Utility::Trim(" a", 99), "a");
}

TEST(StringParseUtility, ReadsAndWritesNumbers)
{
    EXPECT_EQ(Utility::ParseLong(" -0x1A", 16), -26);
    EXPECT_EQ(Utility::ParseULong("-1", 10), ULONG_MAX);
    EXPECT_EQ(Utility::ParseDouble("2.5 V"), 2.5);
    EXPECT_EQ(Utility::ParseDouble("rubbish"), 0);
    EXPECT_EQ(Utility::ConvertHexString("0x1F"), 31U);
    EXPECT_EQ(Utility::ConvertHexString("1fedcba9?"), 0xFEDCBA90);
    EXPECT_EQ(Utility::LongToString(-1, 16), "ffffffffffffffff");
    EXPECT_EQ(Utility::LongToString(-255, 8), "-255");

    unsigned short value = 0;
    EXPECT_EQ(Utility::StringToValue("0x1f", value, 0), 31);
    EXPECT_EQ(Utility::StringToValue("zz", value, 16), 31);
}

TEST(StringParseUtility, RefusesLoudly)
{
    using std::invalid_argument;
    expectRefused<invalid_argument>([] { Utility::ParseLong("", 10); }, "parselong string to parse has size 0");
    expectRefused<invalid_argument>([] { Utility::ParseLong("42 ", 10); }, "parselong invalid argument 42 ");
    expectRefused<std::overflow_error>([] { Utility::ParseLong("7fffffffffffffff", 16); },
                                       "parselong overflow argument 7fffffffffffffff");
    expectRefused<std::underflow_error>([] { Utility::ParseLong("-8000000000000000", 16); },
                                        "parselong underflow argument -8000000000000000");
    expectRefused<invalid_argument>([] { Utility::ParseULong("", 10); }, "parseulong string size 0");
    expectRefused<invalid_argument>([] { Utility::ParseULong("x", 10); }, "parselong invalid argument x");
    expectRefused<invalid_argument>([] { Utility::ParseDouble(""); }, "parsedouble string size 0");
}

} // namespace
} // namespace vex::test
