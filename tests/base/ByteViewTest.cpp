#include "base/ByteView.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

TEST(ByteView, ReadsLittleEndianAndZerosBeyondItsEnd)
{
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x85};
    const ByteView view(bytes);

    EXPECT_EQ(view.word(0), 0x0201);
    EXPECT_EQ(view.dword(1), 0x85040302);
    EXPECT_EQ(view.qword(0), 0x8504030201);
    EXPECT_EQ(view.word(4), 0x0085);
    EXPECT_EQ(view.byte(5), 0);
    EXPECT_EQ(view.dword(SIZE_MAX), 0U) << "the offset must not wrap round";
    EXPECT_EQ(view.slice(1, 2).dword(0), 0x0302U);
    EXPECT_TRUE(view.covers(1, 4));
    EXPECT_FALSE(view.covers(2, 4));
    EXPECT_FALSE(view.covers(2, SIZE_MAX));
}

TEST(ByteView, TextEndsAtAZeroAtItsLimitOrWithTheView)
{
    const ByteView view(std::string_view("abc\0defg", 7));

    EXPECT_EQ(view.text(0), "abc");
    EXPECT_EQ(view.text(0, 2), "ab");
    EXPECT_EQ(view.text(4), "def");
    EXPECT_EQ(view.text(8), "");
}

} // namespace
} // namespace vex::test
