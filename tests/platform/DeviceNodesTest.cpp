// The diagnostics driver, the management board and the MSR devices.
#include "base/ByteView.h"
#include "platform/DiagnosticsDriver.h"
#include "platform/ManagementBoard.h"
#include "platform/Msr.h"
#include "tests/platform/Failures.h"

#include <cstring>

using namespace vex;
using namespace vex::test;
using testing::ElementsAre;

namespace {

TEST(DiagnosticsDriver, RequestsShareOneDescriptorUntilTheCleanup)
{
    RUN_IN_OWN_PROCESS();
    theMachine().addDevice<IoctlDevice>("/dev/zqhwxkd", [](unsigned long request, void* buffer) {
        if (request != 0xCDD0)
            return -EINVAL;
        static_cast<unsigned char*>(buffer)[537287] = 0x5A;
        return 7;
    });
    const auto data = std::make_unique<hwxMemData>();
    const std::size_t descriptors = openDescriptorCount();
    unsigned returned = 99;
    const auto refusedRequest = [&] {
        EXPECT_EQ(VexDeviceIoControl(0x80000001, data.get(), 1, nullptr, 0, &returned, nullptr), 1);
    };

    const auto trace = traceOf([&] {
        EXPECT_EQ(GetPaeEnabled(data.get()), 0);
        EXPECT_EQ(InitializePhysicalHardware(), 0);
        EXPECT_EQ(debugOutputOf(refusedRequest), "ioctl failed to retrieve the data\n");
        EXPECT_EQ(CleanupPhysicalHardware(), 0);
        EXPECT_EQ(GetPaeEnabled(data.get()), 1);
    });
    EXPECT_THAT(trace, ElementsAre("open /dev/zqhwxkd ro", "ioctl /dev/zqhwxkd cdd0", "ioctl /dev/zqhwxkd 80000001"));
    EXPECT_EQ(data->opaque[537287], 0x5A);
    EXPECT_EQ(returned, 99U);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(DiagnosticsDriver, AFailedOpenIsNeverRetried)
{
    RUN_IN_OWN_PROCESS();
    const auto trace = traceOf([] {
        EXPECT_EQ(GetPaeEnabled(nullptr), 1);
        theMachine().addDevice<IoctlDevice>("/dev/zqhwxkd", [](unsigned long, void*) { return 0; });
        EXPECT_EQ(GetPaeEnabled(nullptr), 1);
        EXPECT_EQ(CheckInitialized(), 1);
    });
    EXPECT_THAT(trace, ElementsAre("open /dev/zqhwxkd ro"));
}

struct Board : DeviceModel {
    int control(unsigned long request, void* argument) override
    {
        const ByteView exchange(argument, 32);
        const ByteView packet(reinterpret_cast<void*>(exchange.qword(0)), 4096);
        EXPECT_EQ(request, 0x5A00U);
        EXPECT_EQ(exchange.word(8), 2060);
        EXPECT_EQ(exchange.word(24), 4096);
        std::memset(reinterpret_cast<void*>(exchange.qword(16)), 0xEE, 4096);

        EXPECT_EQ(packet.slice(0, 8).characters(), bytesOf("0c08 0000 2300 0000"));
        EXPECT_EQ(packet.word(8), lengths.size());
        lengths.push_back(packet.word(10));
        text += packet.slice(12, lengths.back()).characters();
        EXPECT_EQ(packet.slice(12 + lengths.back()).characters().find_first_not_of('\0'), std::string::npos);
        return lengths.size() == acceptedChunks + 1 ? -EIO : 0;
    }

    std::size_t acceptedChunks = 100;
    std::vector<int> lengths;
    std::string text;
};

TEST(ManagementBoard, TheTextTravelsInNumberedChunks)
{
    const std::pair<std::size_t, std::vector<int>> cases[] = {
        {0, {0}}, {2047, {2047}}, {2048, {2047, 1}}, {5000, {2047, 2047, 906}}};
    for (const auto& [size, lengths] : cases) {
        const Board& board = theMachine().addDevice<Board>("/dev/oxmd");
        std::string html;
        while (html.size() < size)
            html += static_cast<char>('a' + html.size() % 26);
        EXPECT_EQ(hwxSendSurveyHTMLtoOXM(html.c_str()), 0);
        EXPECT_EQ(board.lengths, lengths);
        EXPECT_EQ(board.text, html);
    }
}

TEST(ManagementBoard, AMissingBoardOrARefusedChunkFailsTheUpload)
{
    const auto failingUpload = [] { EXPECT_EQ(hwxSendSurveyHTMLtoOXM(std::string(5000, 'x').c_str()), -1); };
    EXPECT_EQ(standardErrorOf(failingUpload), "");

    Board& board = theMachine().addDevice<Board>("/dev/oxmd");
    board.acceptedChunks = 1;
    const std::size_t descriptors = openDescriptorCount();
    EXPECT_EQ(standardErrorOf(failingUpload), "ioctl_cmd: Input/output error\n");
    EXPECT_THAT(board.lengths, ElementsAre(2047, 2047));
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

struct Cpu : DeviceModel {
    ssize_t read(std::span<std::uint8_t> bytes, off_t offset) override
    {
        if (!registers.contains(offset))
            return -EIO;
        std::ranges::copy(registers[offset], bytes.begin());
        return std::ssize(registers[offset]);
    }

    ssize_t write(std::span<const std::uint8_t> bytes, off_t offset) override
    {
        if (!registers.contains(offset))
            return -EIO;
        registers[offset] = ByteView(bytes).characters();
        return std::ssize(bytes);
    }

    std::map<off_t, std::string> registers;
};

TEST(Msr, TheHalvesAndTheNumberAreUnsigned)
{
    Cpu& cpu = theMachine().addDevice<Cpu>("/dev/cpu/12/msr");
    cpu.registers[0xC0000080] = bytesOf("01 02 03 84  05 06 07 88");
    const int msr = static_cast<int>(0xC0000080);

    int low = 0;
    int high = 0;
    EXPECT_THAT(traceOf([&] { EXPECT_TRUE(hwxReadMsrByProcessor(msr, &low, &high, 12)); }),
                ElementsAre("open /dev/cpu/12/msr rw", "read /dev/cpu/12/msr c0000080 8"));
    EXPECT_EQ(static_cast<unsigned>(low), 0x84030201);
    EXPECT_EQ(static_cast<unsigned>(high), 0x88070605);

    EXPECT_TRUE(hwxWriteMsrByProcessor(msr, INT32_MIN, 0x11, 12));
    EXPECT_EQ(cpu.registers[0xC0000080], bytesOf("00 00 00 80  11 00 00 00"));
}

TEST(Msr, EachFailureIsThrownWithItsReason)
{
    theMachine().addDevice<Cpu>("/dev/cpu/0/msr").registers[0x20] = "half";
    theMachine().refuseOpen("/dev/cpu/1/msr", EIO);
    theMachine().refuseOpen("/dev/cpu/2/msr", ENXIO);
    const std::size_t descriptors = openDescriptorCount();
    const std::string failed = "Failed to access CPU MSR registers: ";
    int half = 77;
    const auto readError = [&](int msr, int cpu) {
        return errorOf([&] { hwxReadMsrByProcessor(msr, &half, &half, cpu); });
    };
    const auto writeError = [](int msr, int cpu) { return errorOf([&] { hwxWriteMsrByProcessor(msr, 0, 0, cpu); }); };

    EXPECT_EQ(writeError(0x1B, 1), failed + "hwxReadMSR cpu 1 does not support MSR. ");
    EXPECT_EQ(readError(0x1B, 2), failed + "hwxReadMSR cpu 2 does not have a /dev/cpu/2/msr node. ");
    EXPECT_EQ(readError(0x1B, 999), failed + "hwxReadMSR unable to open /dev/cpu/999/msr. ");
    EXPECT_EQ(readError(0x1B, 0), failed + "hwxReadMSR pread failed cpu 0 offset 0x1b errno 5");
    EXPECT_EQ(readError(0x20, 0), failed + "hwxReadMSR pread failed cpu 0 offset 0x20 errno 0");
    EXPECT_EQ(writeError(0x1B, 0), failed + "hwxWriteMSR pwrite failed cpu 0 offset 0x1b errno 5");
    EXPECT_EQ(half, 77);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

} // namespace
