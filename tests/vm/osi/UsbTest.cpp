#include "vm/osi/Usb.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

constexpr char kList[] = "/proc/bus/usb/devices";
constexpr char kTwoDevices[] = "B: early\nT: Bus=01\nB: first\nB: second\nD:\nP:\nS:\nC:\nI:\nE:\n\nT: Bus=02\n";

TEST(Usb, ReportIsItsRootWhateverTheListHolds)
{
    const auto expectRootAlone = [] {
        EXPECT_EQ(hwxGetUSBResourceInfo(),
                  "<structure name=\"osUSBResources\" caption=\"Operating System USB Resource Summary\"/>\n");
    };
    EXPECT_EQ(debugOutputOf(expectRootAlone), "");
    theMachine().writeFile(kList, "D: no device\nB: before it\n");
    EXPECT_EQ(debugOutputOf(expectRootAlone), "leaving vmUSBBus::GenerateXML\n");
    theMachine().writeFile(kList, kTwoDevices);
    EXPECT_EQ(debugOutputOf(expectRootAlone), "debug: vmUSBBus GenerateXML\nleaving vmUSBBus::GenerateXML\n");
}

// What the tree fails to free, or frees twice, is the sanitizer's to find.
TEST(Usb, TreeOwnsWhatItHasRoomFor)
{
    theMachine().writeFile(kList, kTwoDevices);
    vmUSB tree;
    ASSERT_EQ(tree.ParseDevTree(), 1);
    const vmUSBBus& bus = tree.buses[0];
    ASSERT_EQ(bus.firstDevice->next, bus.lastDevice);
    EXPECT_TRUE(bus.firstDevice->bandwidth);
    EXPECT_FALSE(bus.lastDevice->bandwidth);

    auto* const onLastBus = new vmUSBdevice(bus.firstDevice);
    onLastBus->busNumber = 4;
    tree.AddDevice(onLastBus);
    EXPECT_EQ(tree.buses[4].firstDevice, onLastBus);
    EXPECT_EQ(debugOutputOf([&] { tree.buses[4].Dump(); }), "USB Bus 4 (DUMP)\n");

    vmUSBdevice stray;
    for (const int number : {-1, 5}) {
        stray.busNumber = number;
        tree.AddDevice(&stray);
    }

    vmUSBInterface interface;
    vmUSBendpoint surplus;
    for (int slot = 0; slot < 32; ++slot)
        interface.AddEndpoint(new vmUSBendpoint);
    interface.AddEndpoint(&surplus);
    EXPECT_TRUE(interface.endpoints.back());
}

TEST(Usb, PicksATextOutOfALine)
{
    char line[] = "S: Product=Hub\nmore", tag[] = "Product=", missing[] = "Serial=";
    const std::tuple<char*, int, const char*> cases[] = {
        {tag, 300, "Hub"}, {missing, 9, ""}, {tag, 2, "Hu"}, {tag, -1, ""}};
    std::string text;
    for (const auto& [wanted, length, expected] : cases) {
        vmUSBparseclass::GetString(line, wanted, length, text);
        EXPECT_EQ(text, expected);
    }
    vmUSBparseclass::Chomp(line);
    EXPECT_STREQ(line, "S: Product=Hub");
}

TEST(TextFile, ReadsLinesOnlyWhileAFileIsOpen)
{
    theMachine().writeFile("text", "abcde\nf");
    char name[] = "text", missing[] = "missing", mode[] = "r", buffer[5];
    const std::size_t descriptors = openDescriptorCount();

    txtFile file(name);
    EXPECT_EQ(file.ReadString(buffer, 0), nullptr);
    for (const char* piece : {"abcd", "e\n", "f"})
        EXPECT_STREQ(file.ReadString(buffer, sizeof buffer), piece);
    EXPECT_EQ(file.ReadString(buffer, sizeof buffer), nullptr);

    EXPECT_EQ(file.open(name, mode), 1);
    EXPECT_EQ(file.open(missing, mode), 0);
    EXPECT_EQ(file.ReadString(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

} // namespace
} // namespace vex::test
