#include "base/Split.h"

#include <gmock/gmock.h>

namespace vex::test {
namespace {

using testing::ElementsAre;

TEST(Split, LinesKeepTheirEndsAndLongOnesComeInPieces)
{
    EXPECT_THAT(splitLines(""), ElementsAre());
    EXPECT_THAT(splitLines("\na\r\nb"), ElementsAre("\n", "a\r\n", "b"));
    EXPECT_THAT(splitLines("ab\nabc\nabcdefg", 3), ElementsAre("ab\n", "abc", "\n", "abc", "def", "g"));
}

TEST(Split, WordsAreNeverEmpty)
{
    EXPECT_THAT(splitWords(":.", ":."), ElementsAre());
    EXPECT_THAT(splitWords(":a b.:c", ":."), ElementsAre("a b", "c"));
}

} // namespace
} // namespace vex::test
