#include "base/FileDescriptor.h"
#include "tests/machine/TestBed.h"

#include <fcntl.h>

namespace vex::test {
namespace {

TEST(FileDescriptor, ReachesNoChildAndIsClosedWhenItIsReplaced)
{
    const std::size_t descriptors = openDescriptorCount();
    FileDescriptor file = FileDescriptor::open("file", O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(fcntl(file.get(), F_GETFD), FD_CLOEXEC);
    file = FileDescriptor::open("missing", O_RDONLY);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(FileDescriptor, AFileIsReadToItsEndOrNotAtAll)
{
    const std::string text = std::string(40000, 'x') + "end";
    ASSERT_TRUE(appendToFile("file", text));
    EXPECT_TRUE(readFile("file") == text);
    EXPECT_EQ(readFile("."), std::nullopt);
}

} // namespace
} // namespace vex::test
