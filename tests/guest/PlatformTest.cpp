#include "tests/guest/Guest.h"

#include "vexcommon.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sched.h>
#include <sys/io.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace testing;
using namespace vex::test;

namespace {

// The test device 02:07.1 keeps whatever is written behind its header.
constexpr unsigned char kScratchOffset = 0x48;

std::string scratchRegister()
{
    return linesOf("setpci -s 02:07.1 48.l").at(0);
}

TEST(Ports, MoveExactlyOneTwoOrFourBytes)
{
    constexpr unsigned kAddressPort = 0xcf8;
    constexpr unsigned kDataPort = 0xcfc;
    constexpr unsigned kScratchAddress = 0x80000000 | 2 << 16 | 7 << 11 | 1 << 8 | kScratchOffset;

    outputOf("setpci -s 02:07.1 48.l=f1e2d3c4");
    hwxIoportoutl(kAddressPort, kScratchAddress);
    EXPECT_EQ(hwxIoportinl(kDataPort), 0xf1e2d3c4);
    EXPECT_EQ(hwxIoportinw(kDataPort), 0xd3c4u);
    EXPECT_EQ(hwxIoportinb(kDataPort + 1), 0xd3u);
    EXPECT_EQ(hwxGetPhysicalWord(0x10000 + kDataPort + 2), 0xf1e2u);

    hwxIoportoutl(kDataPort, 0x11223344);
    hwxIoportoutw(kDataPort, 0xaabb);
    hwxIoportoutb(kDataPort, 0xcc);
    EXPECT_EQ(scratchRegister(), "1122aacc");
}

TEST(Ports, AreOpenToAThreadThatWasNotTheFirstToUseThem)
{
    constexpr unsigned kSecondUartScratch = 0x2ff;
    std::thread([] { hwxIoportoutb(kSecondUartScratch, 0x5a); }).join();
    EXPECT_EQ(hwxIoportinb(kSecondUartScratch), 0x5au);
}

// All but the clock, without the library.
std::vector<int> cmosBytes()
{
    std::vector<int> bytes(128);
    EXPECT_EQ(ioperm(0x70, 2, 1), 0);
    for (unsigned char index = 14; index < bytes.size(); ++index) {
        outb(index, 0x70);
        bytes[index] = inb(0x71);
    }
    return bytes;
}

TEST(Cmos, ClockShowsTheTimeThatTheMachineWasGiven)
{
    const auto kernelReading = [] { return linesOf("cat /sys/class/rtc/rtc0/time").at(0); };
    hwxCMOS::CMOSTime time{};
    const std::string before = kernelReading();
    ASSERT_TRUE(GetCmosTime(time));
    const std::string after = kernelReading();

    EXPECT_EQ(strprintf("%02x%02x-%02x-%02x", time.century, time.year, time.month, time.day), "2031-05-17");
    EXPECT_THAT(strprintf("%02x:%02x:%02x", time.hours, time.minutes, time.seconds),
                AllOf(StartsWith("12:"), Ge(before), Le(after)));
}

TEST(Cmos, IsSavedOverwrittenAndRestoredAroundItsProtectedBytes)
{
    const std::vector<int> original = cmosBytes();
    CMOSMemoryBuffer saved;
    saved.ReadFromCMOS();

    CMOSMemoryBuffer noise;
    noise.Randomize();
    noise.WriteToCMOS();
    CMOSMemoryBuffer readBack;
    readBack.ReadFromCMOS();
    const std::vector<int> overwritten = cmosBytes();
    saved.WriteToCMOS();

    EXPECT_TRUE(readBack == noise);
    EXPECT_FALSE(readBack == saved);
    for (unsigned short index = 0; index < original.size(); ++index)
        EXPECT_TRUE(overwritten[index] == original[index] || !CMOSMemoryBuffer::Protected(index)) << index;
    EXPECT_EQ(cmosBytes(), original);
}

TEST(Cmos, DumpShowsWhatTheFirmwareWasTold)
{
    // From 0x5b: the memory above 4 GiB in units of 64 KiB, a free byte, and the number of the last processor.
    EXPECT_THAT(hwxGetCMOSDump(), ContainsRegex("0050 - 005F[^>]* 00   20 00 00 03 "));
}

TEST(PhysicalMemory, FirmwareAreaIsWhatTheDeviceReads)
{
    std::string area(0x10000, '?');
    ASSERT_EQ(CopyPhysicalMemory(area.data(), 0xf0000, 0x10000), 0x10000);
    EXPECT_THAT(area, AllOf(HasSubstr("_SM_"), HasSubstr("$PIR"), HasSubstr("_32_")));
    EXPECT_TRUE(area == outputOf("dd if=/dev/mem bs=64K skip=15 count=1 iflag=fullblock status=none"));

    // The ROM is also at the top of the first 4 GiB, with its date near the end.
    std::string date(8, '?');
    EXPECT_EQ(CopyPhysicalMemory(date.data(), 0xfffffff5, 8), 8);
    EXPECT_THAT(date, AllOf(MatchesRegex("../../.."), Eq(area.substr(0xfff5, 8))));
}

TEST(PhysicalMemory, APageThatTheKernelRefusesFailsTheCopyAndIsLeftAlone)
{
    // The firmware area ends at 1 MiB, where the kernel's own memory begins.
    std::string bytes(32, '?');
    EXPECT_EQ(CopyPhysicalMemory(bytes.data(), 0x100000 - 16, 32), 0);
    EXPECT_EQ(bytes, outputOf("dd if=/dev/mem bs=16 skip=65535 count=1 status=none") + std::string(16, '?'));
}

std::uint64_t readMsr(unsigned msr, int cpu)
{
    int low = 0;
    int high = 0;
    EXPECT_TRUE(hwxReadMsrByProcessor(msr, &low, &high, cpu));
    return std::uint64_t{static_cast<unsigned>(high)} << 32 | static_cast<unsigned>(low);
}

TEST(Msr, IsReadFromTheNamedProcessor)
{
    constexpr unsigned kApicBase = 0x1b; // Bit 8 marks the processor that booted.
    EXPECT_EQ(readMsr(kApicBase, 0), 0xfee00900);
    EXPECT_EQ(readMsr(kApicBase, 3), 0xfee00800);

    constexpr unsigned kSystemCallEntry = 0xc0000082;
    EXPECT_EQ(readMsr(kSystemCallEntry, 1) >> 32, 0xffffffff);
    EXPECT_THROW(readMsr(kApicBase, 4), VexError);
}

TEST(Msr, IsWrittenOnTheNamedProcessorOnly)
{
    constexpr unsigned kStackOf32BitCalls = 0x175; // No program here makes such calls.
    const std::uint64_t original = readMsr(kStackOf32BitCalls, 2);
    const std::uint64_t neighbour = readMsr(kStackOf32BitCalls, 3);

    EXPECT_TRUE(hwxWriteMsrByProcessor(kStackOf32BitCalls, static_cast<int>(0x80000010), 0x1234, 2));
    EXPECT_EQ(readMsr(kStackOf32BitCalls, 2), 0x123480000010u);
    EXPECT_EQ(readMsr(kStackOf32BitCalls, 3), neighbour);
    hwxWriteMsrByProcessor(kStackOf32BitCalls, static_cast<int>(original), static_cast<int>(original >> 32), 2);
}

// Every function's address and header in the form of `lspci -x`, as read in units of T.
template <typename T, typename Read>
std::string pciHeaders(Read read)
{
    std::string text;
    for (const PCI_DeviceAccessor& f : getSystemPCI_Devices()) {
        text += strprintf("%02x:%02x.%x", f.getBus(), f.getDevice(), f.getFunction());
        for (unsigned offset = 0; offset < 64; ++offset) {
            if (offset % 16 == 0)
                text += strprintf("\n%02x:", offset);
            const T value = read(f.getBus(), f.getDevice(), f.getFunction(), offset / sizeof(T));
            text += strprintf(" %02x", value >> offset % sizeof(T) * 8 & 0xff);
        }
        text += "\n\n";
    }
    return text;
}

TEST(PciConfiguration, ReadsInEveryWidthAsLspciDoes)
{
    const std::string expected = outputOf(R"(lspci -nx | sed -E 's/^(..:..\..) .*/\1/')");
    ASSERT_THAT(expected, HasSubstr("02:07.0\n00: 86 80 0e 10"));

    EXPECT_EQ(pciHeaders<std::uint8_t>(hwxGetPciConfigBYTE), expected);
    EXPECT_EQ(pciHeaders<std::uint16_t>(hwxGetPciConfigWORD), expected);
    EXPECT_EQ(pciHeaders<std::uint32_t>(hwxGetPciConfigDWORD), expected);
    const auto fromCachedHeader = [](auto bus, auto device, auto function, auto index) {
        return findPCI_DeviceAccessor(bus, device, function)->template getConfigHeaderValue<unsigned>(index);
    };
    EXPECT_EQ(pciHeaders<std::uint32_t>(fromCachedHeader), expected);
}

TEST(PciConfiguration, WritesReachTheDeviceInTheirOwnWidth)
{
    hwxSetPciConfigDWORD(2, 7, 1, kScratchOffset / 4, 0x01020304);
    hwxSetPciConfigWORD(2, 7, 1, kScratchOffset / 2, 0xa0b0);
    hwxSetPciConfigBYTE(2, 7, 1, kScratchOffset, 0xc0);
    EXPECT_EQ(scratchRegister(), "0102a0c0");
}

TEST(Affinity, BindsTheCallingThreadOnly)
{
    std::thread([] {
        hwxSetTaskAffinity(0x5);
        EXPECT_THAT(outputOf("taskset -p " + std::to_string(gettid())), EndsWith(": 5\n"));
        EXPECT_EQ(hwxGetTaskAffinity(), 0x5u);

        hwxSetThreadAffinity(0x1'0000'0008); // Only 32 bits count.
        EXPECT_EQ(sched_getcpu(), 3);

        hwxSetTaskAffinity(0x10); // There is no fifth processor, so the kernel refuses.
        EXPECT_EQ(hwxGetCpuAvailMask(), 0x8u);
    }).join();
    EXPECT_EQ(hwxGetTaskAffinity(), 0xfu);
}

TEST(Clock, FollowsTheKernelsAndSleepsLongEnough)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SleepMS(short{30}), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

    const std::time_t before = std::time(nullptr);
    const std::time_t reading = GetClockTime();
    EXPECT_THAT(reading, AllOf(Ge(before), Le(std::time(nullptr))));
}

TEST(Reboot, AbortsTheCallersGroupAndStillStartsTheProgram)
{
    outputOf(R"(mkfifo started && printf '#!/bin/sh\necho rebooting >started' >reboot && chmod +x reboot)");
    const pid_t caller = fork();
    if (caller == 0) {
        setpgid(0, 0);
        setenv("PATH", ".", 1);
        _exit(hwxReboot());
    }

    int status = 0;
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(KilledBySignal(SIGABRT)(status));
    EXPECT_EQ(outputOf("cat started"), "rebooting\n");
}

TEST(Unprivileged, CallerGetsErrorsOrNeutralAnswersAndKeepsNoDescriptor)
{
    const auto openDescriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    outputOf("setpci -s 02:07.1 48.l=600dda7a");
    const auto descriptors = openDescriptors();
    ASSERT_EQ(setuid(65534), 0);

    EXPECT_THROW(hwxIoportinb(0x84), VexError);
    EXPECT_THROW(hwxGetCMOSDump(), VexError);
    EXPECT_THROW(readMsr(0x1b, 0), VexError);

    std::string bytes = "????";
    EXPECT_EQ(CopyPhysicalMemory(bytes.data(), 0xf0000, 4), 0);
    EXPECT_EQ(bytes, "????");

    // The kernel shows everybody the header, and nothing behind it.
    EXPECT_EQ(hwxGetPciConfigDWORD(2, 7, 1, 0), 0x00051b36u);
    EXPECT_EQ(hwxGetPciConfigDWORD(2, 7, 1, kScratchOffset / 4), 0u);
    EXPECT_NO_THROW(hwxSetPciConfigBYTE(2, 7, 1, kScratchOffset, 0));

    EXPECT_EQ(openDescriptors(), descriptors);
}

} // namespace
