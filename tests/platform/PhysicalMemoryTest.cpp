#include "platform/PhysicalMemory.h"
#include "tests/platform/Failures.h"

using namespace vex::test;
using testing::ElementsAre;

namespace {

/// Bytes that differ from page to page.
std::string pattern(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

TEST(PhysicalMemory, CopiesExactlyTheWantedBytesThroughOneMapping)
{
    ASSERT_EQ(PageSize, 4096);
    const std::string memory = pattern(0x100000);
    theMachine().writePhysicalMemory(0, memory);
    const std::size_t descriptors = openDescriptorCount();

    const struct {
        unsigned long address;
        long length;
        const char* mapping;
    } cases[] = {
        {0x400, 8, "map /dev/mem 0 1000"},        {0xFFF, 1, "map /dev/mem 0 1000"},
        {0x9FFF8, 16, "map /dev/mem 9f000 2000"}, {0xF0000, 0x10000, "map /dev/mem f0000 10000"},
        {0x401, 0, "map /dev/mem 0 1000"},
    };
    for (const auto& c : cases) {
        std::string copy(c.length + 2, '#');
        EXPECT_THAT(traceOf([&] { EXPECT_EQ(CopyPhysicalMemory(&copy[1], c.address, c.length), c.length); }),
                    ElementsAre("open /dev/mem ro", c.mapping));
        EXPECT_TRUE(copy == '#' + memory.substr(c.address, c.length) + '#') << c.mapping;
    }
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(PhysicalMemory, AForbiddenPageFailsTheCopyButNotItsNeighbours)
{
    const std::string memory = pattern(0x3000);
    theMachine().writePhysicalMemory(0x10000, memory);
    theMachine().forbidPhysicalMemory(0x11000, 0x1000);

    std::string copy(0x10 + 0x1000 + 0x20, '#');
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(CopyPhysicalMemory(copy.data(), 0x10FF0, 0x1030), 0); }),
              "call to mmap(NULL, 4096, PROT_READ, MAP_SHARED, fd, 69632) failed:\nOperation not permitted\n");
    EXPECT_TRUE(copy == memory.substr(0xFF0, 0x10) + std::string(0x1000, '#') + memory.substr(0x2000, 0x20));
}

TEST(PhysicalMemory, WithoutTheDeviceEachPageIsReportedAndNothingIsCopied)
{
    theMachine().writePhysicalMemory(0x9FFF8, "0123456789abcdef");
    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    std::string copy(16, '#');
    EXPECT_EQ(standardErrorOf([&] { EXPECT_EQ(CopyPhysicalMemory(copy.data(), 0x9FFF8, 16), 0); }),
              "error opening /dev/mem: Permission denied\nerror opening /dev/mem: Permission denied\n");
    EXPECT_EQ(copy, "################");
}

TEST(PhysicalMemory, SenselessRangesCopyNothing)
{
    theMachine().writePhysicalMemory(0, "memory");
    std::string copy(8, '#');
    EXPECT_EQ(CopyPhysicalMemory(copy.data(), 0, -1), 0);
    EXPECT_EQ(CopyPhysicalMemory(copy.data(), 0xFFFFFFFFFFFFFFF8, 8), 0);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(CopyPhysicalMemory(copy.data(), 0x1000, 0), 0); }),
              "call to mmap(NULL, 0, PROT_READ, MAP_SHARED, fd, 4096) failed:\nInvalid argument\n");
    EXPECT_EQ(copy, "########");
}

} // namespace
