#include "core/ByteOrder.h"
#include "core/RandomNumber.h"
#include "core/Timers.h"
#include "tests/machine/TestBed.h"

#include <sys/times.h>
#include <unistd.h>

namespace vex::test {
namespace {

using namespace std::chrono_literals;

// Draws what it is told to.
class LoadedDice : public cRandomNumber {
public:
    explicit LoadedDice(std::vector<unsigned int> numbers) : cRandomNumber(0), m_numbers(std::move(numbers)) {}

    using cRandomNumber::GetRandomNumber;
    unsigned int GetRandomNumber() override { return m_numbers.at(m_drawn++); }

private:
    std::vector<unsigned int> m_numbers;
    std::size_t m_drawn = 0;
};

TEST(ByteOrder, ReadsAndReversesEachWidth)
{
    const _WORDB word = {0xF1, 0x02};
    const _DWORDB dword = {0xF1, 0x02, 0x83, 0x04};
    const _QWORDB qword = {0xF1, 0x02, 0x83, 0x04, 0x85, 0x06, 0x07, 0x08};
    const auto ends = [](const auto& field) { return std::vector<int>{MSB(field), LSB(field)}; };

    EXPECT_EQ(val(word), 0xF102);
    EXPECT_EQ(val(dword), 0xF1028304);
    EXPECT_EQ(val(qword), 0xF102830485060708);
    EXPECT_EQ(big(0xF102), 0x02F1);
    EXPECT_EQ(dbig(0xF1028304), 0x048302F1u);
    EXPECT_EQ(qbig(0xF102830485060708), 0x08070685048302F1u);
    EXPECT_THAT((std::vector{ends(word), ends(val(word))}), testing::Each(testing::ElementsAre(0xF1, 2)));
    EXPECT_THAT((std::vector{ends(dword), ends(val(dword))}), testing::Each(testing::ElementsAre(0xF1, 4)));
    EXPECT_THAT((std::vector{ends(qword), ends(val(qword))}), testing::Each(testing::ElementsAre(0xF1, 8)));
    EXPECT_TRUE(BigEndian);
    EXPECT_FALSE(LittleEndian);
}

TEST(RandomNumber, ReplaysTheSequenceOfAStoredSeed)
{
    // The first number is the sum of the words 54 and 23, which are 0x4E567568 and 0x72945614 in the table.
    EXPECT_EQ(cRandomNumber(0).GetRandomNumber(), 0xC0EACB7Cu);
    EXPECT_EQ(cRandomNumber(1760).GetRandomNumber(), 0xC0EACB7Cu);
    // One bit on: the words before them, 0x6B70F077 and 0x58904647, each carry in a 1.
    EXPECT_EQ(cRandomNumber(1).GetRandomNumber(), 0xA72B3AB4u + 0xB94A2B0Au);
    // One word on.
    EXPECT_EQ(cRandomNumber(32).GetRandomNumber(), 0x6B70F077u + 0x58904647u);

    // 7 words on, word 0 is 0x2B3584A5 and word 54 is 0x0454F396, whose bit 1 is carried in by the next shift.
    // The 24th number adds word 0 to word 31, which was 0x90751493 and takes a 0 from word 30.
    cRandomNumber shifted(7 * 32 + 1);
    for (int i = 1; i < 24; ++i)
        shifted.GetRandomNumber();
    EXPECT_EQ(shifted.GetRandomNumber(), 0x959AC252u + 0x483A8A49u);

    cRandomNumber random(1761);
    EXPECT_EQ(random.GetSeed(), 1u);
    random.SetSeed(RAND_FR_CLOCK);
    EXPECT_EQ(random.GetSeed(), SimulatedMachine::kStartOfCalendar % 60);
}

TEST(RandomNumber, AddsTheNumbersThatLie24And55Back)
{
    cRandomNumber random(1234);
    std::vector<unsigned int> numbers;
    for (std::size_t i = 0; i < 200; ++i) {
        numbers.push_back(random.GetRandomNumber());
        if (i >= 55) {
            ASSERT_EQ(numbers[i], numbers[i - 24] + numbers[i - 55]) << i;
        }
    }
}

TEST(RandomNumber, MasksAndDrawsAgainToStayWithinABound)
{
    EXPECT_EQ(LoadedDice({}).GetRandomNumber(0), 0u);
    EXPECT_EQ(LoadedDice({0xF7, 0xF5, 0xFC}).GetRandomNumber(4), 4u);
    EXPECT_EQ(LoadedDice({0xFFFFFFFF}).GetRandomNumber(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(LoadedDice({1, 2}).GetRandomNumberQword(), 0x100000002u);
    EXPECT_EQ(LoadedDice({3, 1, 2, 9}).GetRandomNumberQword(0x100000000), 9u);
}

TEST(Timers, MeasureFromTheLastStart)
{
    StopWatch watch;
    theMachine().sleepFor(1500900us);
    EXPECT_EQ(watch.ElapsedTimeMillisecs(), 1500);
    watch.Start();
    theMachine().sleepFor(2ms);
    EXPECT_EQ(watch.ElapsedTimeMillisecs(), 2);

    tms unused{};
    const long before = times(&unused);
    const long ticks = TickTimer::GetCurrentTimeInTicks();
    EXPECT_THAT(ticks, testing::AllOf(testing::Ge(before), testing::Le(times(&unused))));
    EXPECT_EQ(TickTimer::ms_ticksPerSecond, sysconf(_SC_CLK_TCK));
}

} // namespace
} // namespace vex::test
