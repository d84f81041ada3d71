#include "vm/lhw/PciBios.h"
#include "tests/machine/TestBed.h"

#include "base/ByteView.h"

#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

// Entry point 0xFD000, one paragraph.
const std::string kDirectory = "_32_" + bytesOf("00d00f00 00 01 fd 0000000000");

FileDescriptor openMemory()
{
    int fd = -1;
    EXPECT_EQ(OpenMemoryToRead(theMachine().pathOf("/dev/mem").c_str(), &fd), 0);
    return FileDescriptor(fd);
}

// Firmware whose services work, for a program that brings a gate of its own. Its functions are 00:00.0, whose other
// function numbers are mirrors of it, and 03:1f.0 and 03:1f.1.
class WorkingBios {
public:
    static inline WorkingBios* current = nullptr;

    WorkingBios()
    {
        theMachine().writePhysicalMemory(0xE0010, kDirectory);
        theMachine().writePhysicalMemory(0xFD000, "directory");
        theMachine().writePhysicalMemory(0xF4020, "service");
        current = this;
    }
    ~WorkingBios() { current = nullptr; }

    // The registers are EAX, EBX, ECX, EDX, EDI, ESI and the extra word.
    void call(void* block, const char* entry) const
    {
        std::array<std::uint32_t, 7> r{};
        std::memcpy(r.data(), block, 26);
        EXPECT_STREQ(entry, r[0] == 0x49435024 ? "directory" : "service");
        if (r[0] == 0x49435024)
            r = {0, 0xF4000, serviceLength, 0x20};
        else if (r[0] == 0xB101)
            r = {0x0011, 0x0210, 0x03, signature, 0, 0, 0xBEEF};
        else if (r[0] == 0xB10E)
            r[0] = route(nearTo(block, r[4]));
        else
            r = {r[1] == failingFunction ? 0x8700U : 0U, 0, config(r[1], r[4])};
        std::memcpy(block, r.data(), 26);
    }

    std::uint32_t serviceLength = 0x100;
    std::uint32_t signature = 0x20494350;
    std::uint32_t failingFunction = 0xFFFF;

private:
    // EDI holds only the low half of an address on the caller's stack.
    static char* nearTo(void* block, std::uint32_t low)
    {
        const auto known = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block));
        return static_cast<char*>(block) + static_cast<std::int32_t>(low - known);
    }

    static std::uint32_t config(std::uint32_t function, std::uint32_t offset)
    {
        if (function > 7 && function != 0x03F8 && function != 0x03F9)
            return 0xFFFFFFFF;
        if (offset == 0x0E)
            return function > 7 ? 0x5581 : 0x5500;
        return function << 16 | offset;
    }

    static std::uint32_t route(char* descriptor)
    {
        const ByteView fields(descriptor, 12);
        if (fields.word(0) < 6) {
            descriptor[0] = 6;
            return 0x8900;
        }
        EXPECT_EQ(fields.word(10), 0xBEEF);
        std::memcpy(reinterpret_cast<void*>(fields.qword(2)), "routes", 6);
        return 0;
    }
};

} // namespace

int pci_bios_call_survey(PciBiosRegisters* registers, void* entry)
{
    if (!WorkingBios::current)
        return reinterpret_cast<decltype(&pci_bios_call_survey)>(dlsym(RTLD_NEXT, __func__))(registers, entry);
    WorkingBios::current->call(registers, static_cast<const char*>(entry));
    return 0;
}

namespace {

TEST(PciBiosFiles, OpenForReadingOrWritingAndAnswerTheErrno)
{
    theMachine().writeFile("rom", "abcdef");
    const auto modeOf = [](int fd) { return fcntl(FileDescriptor(fd).get(), F_GETFL) & O_ACCMODE; };
    int fd = -1;
    ASSERT_EQ(OpenPCICROM("rom", &fd), 0);
    char bytes[8] = {};
    EXPECT_EQ(MemorySeek(fd, -2, SEEK_END), 4);
    EXPECT_EQ(MemoryRead(fd, bytes, 7), 2);
    EXPECT_STREQ(bytes, "ef");
    EXPECT_EQ(modeOf(fd), O_RDONLY);
    ASSERT_EQ(OpenDevice(&fd, "rom"), 0);
    EXPECT_EQ(modeOf(fd), O_RDWR);

    fd = 77;
    EXPECT_EQ(OpenMemoryToRead(nullptr, &fd), 34000);
    EXPECT_EQ(OpenMemoryToRead("rom", nullptr), 34000);
    EXPECT_EQ(OpenMemoryToRead("missing", &fd), ENOENT);
    EXPECT_EQ(fd, 77);
    EXPECT_EQ(OpenPCICROM("missing", &fd), ENOENT);
    EXPECT_EQ(fd, -1);
}

TEST(PciBiosFiles, ReadAllThatWasAskedOrTellWhyNot)
{
    theMachine().writeFile("/dev/mem", "0123" + std::string(8190, '.'));
    const FileDescriptor memory = openMemory();
    std::string buffer(8192, '\0');

    EXPECT_EQ(CopyBIOSAreaToMem(memory.get(), 2, buffer.data()), 0);
    EXPECT_EQ(buffer, "23" + std::string(8190, '.'));
    errno = EACCES;
    EXPECT_EQ(CopyBIOSAreaToMem(memory.get(), 3, buffer.data()), -3);
    EXPECT_EQ(CopyBIOSAreaToMem(memory.get(), 0, buffer.data()), 34000);
    EXPECT_EQ(CopyBIOSAreaToMem(-1, 2, buffer.data()), 34000);

    EXPECT_EQ(SeekAndReadBIOS(buffer.data(), memory.get(), 2, 1), 0);
    EXPECT_THAT(buffer, StartsWith("12."));
    EXPECT_EQ(SeekAndReadBIOS(buffer.data(), memory.get(), 2, 8193), -1);
    EXPECT_EQ(SeekAndReadBIOS(buffer.data(), memory.get(), 0, 1), 34000);
    EXPECT_EQ(SeekAndReadBIOS(buffer.data(), 0, 2, 1), 34000);
    EXPECT_EQ(SeekAndReadBIOS(buffer.data(), -1, 2, 1), EBADF);
}

TEST(PciBiosDirectory, IsTheFirstAlignedSignatureInTheFirmwareArea)
{
    for (const unsigned outside : {0xDFFF0, 0xE0008, 0x100000})
        theMachine().writePhysicalMemory(outside, kDirectory);
    const FileDescriptor memory = openMemory();
    Bios32Header header{};
    errno = EACCES;
    EXPECT_EQ(SeekAndRead32BitBIOS(&header, memory.get()), -1);

    theMachine().writePhysicalMemory(0xFFFF0, kDirectory);
    EXPECT_EQ(SeekAndRead32BitBIOS(&header, memory.get()), 0);
    EXPECT_EQ(+header.entryPoint, 0xFD000U);

    // The header is still that good one, which must not be judged again.
    EXPECT_EQ(SeekAndRead32BitBIOS(&header, -1), EBADF);
    EXPECT_EQ(+header.entryPoint, 0U);
    EXPECT_EQ(SeekAndRead32BitBIOS(&header, 0), 34000);

    theMachine().writePhysicalMemory(0xF0000, kDirectory.substr(0, 15) + '\x01');
    EXPECT_EQ(SeekAndRead32BitBIOS(&header, memory.get()), 34002);
}

TEST(PciBiosServices, AllFailThroughTheLibrarysOwnGate)
{
    char code[1] = {};
    Bios32ServiceInfo service{1, 2, 3};
    EXPECT_EQ(PCIBiosServiceMap(code, &service, 0x49435024), 0x24);
    EXPECT_EQ(+service.length, 3U);
    PciBiosInfo info{};
    EXPECT_EQ(IsPCIBIOSPresent(code, &info), 0xB1);
    EXPECT_EQ(IsPCIBIOSPresent(nullptr, &info), 34000);

    theMachine().writePhysicalMemory(0xE0000, kDirectory);
    std::string table = "abcdef";
    int status = 0;
    EXPECT_EQ(GetPCIData(&status, table.data()), nullptr);
    EXPECT_EQ(status, 34004);
    EXPECT_EQ(GetIrqRouting(table.data(), 4), 34004);
    EXPECT_EQ(table, bytesOf("00000000") + "ef");
}

TEST(PciBiosServices, IrqRoutingRefusesACallerWithoutPrivilege)
{
    using enum SimulatedMachine::Privilege;
    const std::pair<SimulatedMachine::Privilege, const char*> cases[] = {
        {User, "ERROR: (PCI) Sorry this program can only be run by root.\n"},
        {RootWithoutPorts, "ERROR: (PCI) Can not set I/O Permission Level, error: 1\n"},
    };
    for (const auto& [privilege, message] : cases) {
        theMachine().setPrivilege(privilege);
        std::string table = "abcd";
        internal::CaptureStderr();
        EXPECT_EQ(GetIrqRouting(table.data(), 4), 34004);
        EXPECT_EQ(internal::GetCapturedStderr(), message);
        EXPECT_EQ(table, "abcd");
    }
}

// The leak checker sees to it that every path here releases its list and buffers.
TEST(PciBiosServices, ListTheFunctionsAndFetchTheRoutesThroughAWorkingGate)
{
    WorkingBios bios;
    std::string table(40, '.');
    int status = -1;
    PciBiosDevice* list = GetPCIData(&status, table.data());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(table, "......" + bytesOf("2600") + std::string(24, '.') + "routes..");

    std::vector<std::string> nodes;
    for (const PciBiosDevice* node = list; node; node = node->next) {
        const std::string bytes(ByteView(node, 81).characters());
        nodes.push_back(bytes.substr(8, 13) + bytes.substr(77));
    }
    CleanUpPCIData(list);
    EXPECT_THAT(nodes, ElementsAre(bytesOf("00 00 00 00 00 00000000 00000000 3c000000"),
                                   bytesOf("03 1f 00 00 01 80000000 0000f803 3c00f803"),
                                   bytesOf("03 1f 01 00 01 80000000 0000f903 3c00f903")));

    EXPECT_EQ(GetIrqRouting(table.data(), 38), 0);
    std::vector<char> tooSmall(37);
    EXPECT_EQ(GetIrqRouting(tooSmall.data(), 37), 34004);

    bios.failingFunction = 0x03F9;
    EXPECT_EQ(GetPCIData(&status, table.data()), nullptr);
    EXPECT_EQ(status, 34004);

    // The entry point now lies just behind the code, where the gate must not be sent.
    bios.serviceLength = 0x20;
    EXPECT_EQ(GetPCIData(&status, table.data()), nullptr);
}

TEST(PciBiosServices, PresenceNeedsTheSignature)
{
    WorkingBios bios;
    char entry[] = "service";
    PciBiosInfo info{};
    EXPECT_EQ(IsPCIBIOSPresent(entry, &info), 0);
    EXPECT_EQ(ByteView(&info, 6).characters(), bytesOf("11 02 10 03 efbe"));
    bios.signature = 0;
    EXPECT_EQ(IsPCIBIOSPresent(entry, &info), -1);
}

} // namespace
