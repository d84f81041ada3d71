#include "platform/Cmos.h"
#include "base/ByteView.h"
#include "tests/platform/Failures.h"

#include <numeric>
#include <set>

using namespace vex;
using namespace vex::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Each byte starts out holding its own index.
struct CmosChip : PortModel {
    CmosChip() { std::iota(memory.begin(), memory.end(), 0); }

    std::uint32_t read(unsigned, PortWidth) override
    {
        reads.push_back(index);
        beforeRead();
        return memory.at(index);
    }

    void write(unsigned offset, PortWidth, std::uint32_t value) override
    {
        if (offset == 0) {
            index = static_cast<int>(value);
            return;
        }
        memory.at(index) = value;
        writes.push_back(index);
    }

    std::array<std::uint8_t, 128> memory;
    int index = 0;
    std::vector<int> reads;
    std::vector<int> writes;
    std::function<void()> beforeRead = [] {};
};

std::vector<int> indexes(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> all;
    for (const auto& [first, last] : ranges) {
        for (int index = first; index <= last; ++index)
            all.push_back(index);
    }
    return all;
}

const std::vector<int> kUnprotected = indexes({{14, 18}, {20, 45}, {48, 49}, {51, 54}, {64, 86}});

class Cmos : public testing::Test {
protected:
    void TearDown() override { CMOSMemoryBuffer::InitMapProtectMask(); }

    CmosChip& chip = theMachine().addPorts<CmosChip>(0x70, 2);
};

TEST_F(Cmos, FlatAccessNeverSetsTheTopBitOfTheIndex)
{
    const auto trace = traceOf([] {
        hwxWriteFlatCMOSByte(0x18A, 0xC3);
        EXPECT_EQ(hwxReadFlatCMOSByte(0x8A), 0xC3);
    });
    EXPECT_THAT(trace, ElementsAre("out8 70 a", "out8 71 c3", "out8 70 a", "in8 71 c3"));
}

TEST_F(Cmos, ConvertsBcd)
{
    for (const auto& [binary, bcd] : {std::pair{0, 0x00}, {9, 0x09}, {10, 0x10}, {59, 0x59}, {99, 0x99}}) {
        EXPECT_EQ(BinaryToBCD(binary), bcd);
        EXPECT_EQ(BCDToBinary(bcd), binary);
    }
}

TEST_F(Cmos, TheTimeIsReadAgainWhenAnUpdateInterrupts)
{
    // An update shows at the third read, which is before the minutes, and at the last read of the next attempt.
    chip.beforeRead = [&] {
        const bool updating = chip.reads.size() == 3 || chip.reads.size() == 18;
        chip.memory[0x0A] = updating ? 0xA6 : 0x26;
        chip.memory[0x00] += updating;
    };
    hwxCMOS::CMOSTime time{};
    const auto trace = traceOf([&] { EXPECT_TRUE(GetCmosTime(time)); });

    EXPECT_THAT((std::vector{time.seconds, time.minutes, time.hours, time.day, time.month, time.year, time.century}),
                ElementsAre(2, 0x02, 0x04, 0x07, 0x08, 0x09, 0x32));
    EXPECT_EQ(chip.reads.size(), 3U + 15 + 15);
    EXPECT_EQ(trace.at(6), "in8 84 ff");
    EXPECT_EQ(std::ranges::count(trace, "in8 84 ff"), 1);
}

TEST_F(Cmos, AClockThatIsAlwaysUpdatingGivesNoTime)
{
    chip.memory[0x0A] = 0x80;
    hwxCMOS::CMOSTime time{1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(GetCmosTime(time));
    EXPECT_EQ(ByteView(&time, sizeof time).characters(), std::string(7, '\0'));
    EXPECT_EQ(chip.reads.size(), 100000U);
}

TEST_F(Cmos, ARangeIsCorrectedAndNotRejected)
{
    const auto settled = [](int first, int last) {
        const CMOSMemoryBuffer image(first, last);
        return std::vector{image.start, image.end, image.count};
    };
    EXPECT_THAT(settled(20, 20), ElementsAre(20, 20, 1));
    EXPECT_THAT(settled(100, 200), ElementsAre(100, 127, 28));
    EXPECT_THAT(settled(128, 128), ElementsAre(0, 127, 128));
    EXPECT_THAT(settled(20, 10), ElementsAre(0, 127, 128));
}

TEST_F(Cmos, SaveRandomiseAndRestoreTouchOnlyUnprotectedBytes)
{
    const auto original = chip.memory;
    CMOSMemoryBuffer saved;
    saved.ReadFromCMOS();
    EXPECT_EQ(chip.reads, indexes({{14, 127}}));
    EXPECT_EQ(saved.bytes[13], 0);
    EXPECT_EQ(saved.bytes[127], 127);

    CMOSMemoryBuffer random = saved;
    random.Randomize();
    EXPECT_EQ(random.bytes[127], 0);
    EXPECT_GT(std::set(std::begin(random.bytes), std::end(random.bytes)).size(), 20U);
    random.WriteToCMOS();
    EXPECT_EQ(chip.writes, kUnprotected);

    CMOSMemoryBuffer readBack;
    readBack.ReadFromCMOS();
    EXPECT_TRUE(readBack == random);
    EXPECT_FALSE(readBack == saved);

    saved.WriteToCMOS();
    EXPECT_EQ(chip.memory, original);
}

TEST_F(Cmos, AnImageThatWasNeverFilledOrWhoseReadFailedIsNotWritten)
{
    CMOSMemoryBuffer image;
    image.WriteToCMOS();

    image.ReadFromCMOS();
    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    EXPECT_THROW(image.ReadFromCMOS(), VexError);
    EXPECT_THROW(hwxGetCMOSDump(), VexError);
    theMachine().setPrivilege(SimulatedMachine::Privilege::Root);
    image.WriteToCMOS();
    EXPECT_THAT(chip.writes, IsEmpty());
}

TEST_F(Cmos, AComparisonNamesTheFirstUnprotectedDifference)
{
    CMOSMemoryBuffer left;
    CMOSMemoryBuffer right;
    right.bytes[50] = 1;
    EXPECT_TRUE(left == right);
    EXPECT_FALSE(left == CMOSMemoryBuffer(1, 127));
    EXPECT_FALSE(left == CMOSMemoryBuffer(0, 126));

    left.bytes[0x40] = 0x1F;
    right.bytes[0x40] = right.bytes[0x41] = 0xAB;
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(left == right); }),
              " \t!!.....CMOS data miscompare at index 40 !!\nProtected = 0, SaveBuffer= 1f, compare.SaveBuffer= ab\n");
}

TEST_F(Cmos, OnlyTheFirstBufferFillsTheMask)
{
    RUN_IN_OWN_PROCESS();
    CMOSMemoryBuffer::SetProtectMask(14, true);
    CMOSMemoryBuffer image;
    EXPECT_FALSE(CMOSMemoryBuffer::Protected(14));

    CMOSMemoryBuffer::SetProtectMask(15, 85, true);
    CMOSMemoryBuffer::SetProtectMask(126, 0xFFFF, false);
    const CMOSMemoryBuffer second;
    image.Randomize();
    image.WriteToCMOS();
    EXPECT_THAT(chip.writes, ElementsAre(14, 86, 126, 127));
    EXPECT_TRUE(CMOSMemoryBuffer::Protected(128));
}

TEST_F(Cmos, TheDebugDumpHidesEveryProtectedByte)
{
    chip.memory[52] = 0x7F;
    CMOSMemoryBuffer image(45, 54);
    image.ReadFromCMOS();
    EXPECT_EQ(debugOutputOf([&] { image.DumpToStdOut(); }), "Offset: 2D   2D  PR  PR  30  31  PR  33  7F     -  01 3 \n"
                                                            "Offset: 35   35  36     56\n");
}

TEST_F(Cmos, TheReportHidesOnlyTheClock)
{
    chip.memory[14] = 'A';
    chip.memory[15] = 0xC1;
    const XmlObject report(hwxGetCMOSDump());
    const auto attributes = [](const XmlObject& element) {
        std::string text = element.GetTag();
        for (const XmlAttribute& attribute : element.GetAttributes())
            text += '|' + attribute.GetName() + '=' + attribute.GetValue();
        return text;
    };

    EXPECT_EQ(attributes(report), "structure|name=cmosDump|caption=CMOS Memory Area|techDetail=1");
    ASSERT_EQ(report.GetObjects().size(), 8U);
    EXPECT_EQ(attributes(report.GetObjects()[0]),
              "property|name=0000 - 000F|caption=0000 - 000F|hexData=1|"
              "value=XX XX XX XX   XX XX XX XX   XX XX XX XX   XX XX 41 C1     ..............A.");
    EXPECT_EQ(report.GetProperty("0020 - 002F"),
              "20 21 22 23   24 25 26 27   28 29 2A 2B   2C 2D 2E 2F      !\"#$%&'()*+,-./");
    EXPECT_EQ(report.GetProperty("0070 - 007F"),
              "70 71 72 73   74 75 76 77   78 79 7A 7B   7C 7D 7E 7F     pqrstuvwxyz{|}~.");

    CMOSMemoryBuffer part(0x41, 0x46);
    part.ReadFromCMOS();
    XmlObject shortReport;
    part.DumpToXml(shortReport);
    EXPECT_EQ(shortReport.GetProperty("0041 - 0046"), "41 42 43 44   45 46     ABCDEF");
}

} // namespace
