#include "platform/PciAccess.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/TestBed.h"

using namespace vex::test;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

const std::string kDirectory = "/sys/bus/pci/devices/";
const std::string kDetails = "domain: 0000h, bus: 0ah, device: 1fh, function: 3h";

struct FailingRegisters : DeviceModel {
    explicit FailingRegisters(ssize_t answer) : result(answer) {}
    ssize_t read(std::span<std::uint8_t>, off_t) override { return result; }
    ssize_t write(std::span<const std::uint8_t>, off_t) override { return result; }

    ssize_t result;
};

TEST(PciAccessor, OnlyTheExactFormOfNameIsValid)
{
    const PCI_DeviceAccessor good(kDirectory + "Ab01:fE:1d.7");
    EXPECT_TRUE(good.isValid());
    EXPECT_EQ(good.getErrorDetails(), "domain: ab01h, bus: feh, device: 1dh, function: 7h");
    EXPECT_TRUE(good == PCI_DeviceAccessor(kDirectory + "ab01:fe:1D.7"));
    EXPECT_FALSE(good == PCI_DeviceAccessor(kDirectory + "ab00:fe:1d.7"));

    for (const std::string& name :
         {kDirectory + "0001:02:1f.3/", kDirectory + "0001:02:1g.3", kDirectory + "0001-02:1f.3",
          kDirectory + "10001:02:1f.3", kDirectory + "+001:02:1f.3", kDirectory + "0001:02:1f.",
          std::string("/sys/bus/usb/devices/0001:02:1f.3"), std::string()}) {
        const PCI_DeviceAccessor bad(name);
        EXPECT_FALSE(bad.isValid()) << name;
        EXPECT_EQ(bad.getErrorDetails(), "domain: 0000h, bus: 00h, device: 00h, function: 0h");
        EXPECT_TRUE(bad < PCI_DeviceAccessor(kDirectory + "0000:00:00.0"));
    }
}

TEST(PciAccessor, TheHeaderIsReadOnceAndNeverRefreshed)
{
    addPciFunction("0a:1f.3").setByte(0x0E, 0x80).setBytes(60, bytesOf("0b 01 02 83"));
    const PCI_DeviceAccessor function(kDirectory + "0000:0a:1f.3");
    EXPECT_EQ(function.getConfigHeaderValue<unsigned char>(0x0E), 0x80);
    function.setConfigValue<unsigned char>(60, 0x05);

    EXPECT_THAT(traceOf([&] { EXPECT_EQ(function.getConfigHeaderValue<unsigned int>(15), 0x8302010B); }), IsEmpty());
    EXPECT_EQ(function.getConfigValue<unsigned int>(15), 0x83020105);
    for (const int index : {16, 64}) {
        EXPECT_THAT(
            [&] { function.getConfigHeaderValue<unsigned int>(index); },
            ThrowsMessage<std::invalid_argument>(StrEq(
                "getConfigHeaderValue(), offset out of range of config header: " + std::to_string(index * 4) + ' ')));
    }
}

TEST(PciAccessor, ErrorsNameTheStepAndTheFunction)
{
    const PCI_DeviceAccessor function(kDirectory + "0000:0a:1f.3");
    const std::string config = kDirectory + "0000:0a:1f.3/config";
    const auto header = [&] { function.getConfigHeaderValue<unsigned char>(0); };
    const auto get = [&] { function.getConfigValue<unsigned short>(2); };
    const auto set = [&] { function.setConfigValue<unsigned short>(2, 0); };
    const auto throws = [](const std::string& text) {
        return ThrowsMessage<std::runtime_error>(StrEq(text + kDetails));
    };
    const std::size_t descriptors = openDescriptorCount();

    EXPECT_THAT(header, throws("PCI_DeviceAccessor(), open error: No such file or directory, "));
    EXPECT_THAT(get, throws("getPCI_ConfigValue(), open error: No such file or directory, "));

    theMachine().writeFile(config, std::string(63, 'x'));
    EXPECT_THAT(header, throws("PCI_DeviceAccessor(), Unable to read 64-byte PCI config header: "));
    EXPECT_EQ(function.getConfigValue<unsigned int>(15), 0x00787878U);
    theMachine().writeFile(config, std::string(64, 'y'));
    EXPECT_EQ(function.getConfigHeaderValue<unsigned char>(0), 'y');

    FailingRegisters& registers = theMachine().addDevice<FailingRegisters>(config, -EIO);
    EXPECT_THAT(get, throws("getPCI_ConfigValue(), read error: Input/output error, "));
    EXPECT_THAT(set, throws("setPCI_ConfigValue(), write error: Input/output error, "));
    registers.result = -ESPIPE;
    EXPECT_THAT(get, throws("getPCI_ConfigValue(), lseek error: Illegal seek, "));
    registers.result = 1;
    EXPECT_EQ(debugOutputOf(set),
              "setPCI_ConfigValue(), Unable to write desired number of bytes, expected 2, actual 1\n");
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(PciFunctions, AreListedOnceSortedAndFoundInTheLowestDomain)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_THAT(getSystemPCI_Devices(), IsEmpty());

    for (const char* address : {"0001:00:02.0", "00:02.0", "10000:00:00.0", "ff:00.0", "0001:00:00.0", "00:01.7"})
        addPciFunction(address);
    std::vector<std::vector<int>> listed;
    const auto trace = traceOf([&] {
        for (const PCI_DeviceAccessor& function : getSystemPCI_Devices())
            listed.push_back({function.getDomain(), function.getBus(), function.getDevice(), function.getFunction()});
    });
    EXPECT_EQ(listed, (decltype(listed){{0, 0, 1, 7}, {0, 0, 2, 0}, {0, 0xFF, 0, 0}, {1, 0, 0, 0}, {1, 0, 2, 0}}));
    EXPECT_THAT(trace, IsEmpty());

    addPciFunction("00:01.0");
    EXPECT_EQ(findPCI_DeviceAccessor(0, 2, 0), &getSystemPCI_Devices()[1]);
    EXPECT_EQ(findPCI_DeviceAccessor(0, 0, 0), &getSystemPCI_Devices()[3]);
    EXPECT_EQ(findPCI_DeviceAccessor(0, 1, 0), nullptr);
}

TEST(PciRegisters, AnIndexCountsInUnitsOfTheWidth)
{
    RUN_IN_OWN_PROCESS();
    const PciFunction function = addPciFunction("0a:1f.3", {.vendor = 0x8086, .device = 0x24D3}).setWord(4, 0x0147);
    EXPECT_EQ(hwxGetPciConfigBYTE(0x0A, 0x1F, 3, 2), 0xD3);
    EXPECT_EQ(hwxGetPciConfigWORD(0x0A, 0x1F, 3, 2), 0x0147);
    EXPECT_EQ(hwxGetPciConfigDWORD(0x0A, 0x1F, 3, 0), 0x24D38086U);
    EXPECT_EQ(hwxGetPciConfigDWORD(0x0A, 0x1F, 3, 64), 0U) << "offset 256 must not wrap to 0";

    hwxSetPciConfigDWORD(0x0A, 0x1F, 3, 0x11, 0x88776655);
    hwxSetPciConfigWORD(0x0A, 0x1F, 3, 0x21, 0x4433);
    hwxSetPciConfigBYTE(0x0A, 0x1F, 3, 0x41, 0x22);
    EXPECT_EQ(theMachine().readFile(function.configPath()).substr(0x40, 9), bytesOf("00 22 33 44 55 66 77 88 00"));
}

TEST(PciRegisters, AFailureLeavesOnlyADebugLine)
{
    RUN_IN_OWN_PROCESS();
    addPciFunction("0a:1f.3", {.vendor = 0x8086});
    const std::string notFound = "Unable to obtain PCI device access for bus 0ah, device 1fh, function 4h\n\n";
    EXPECT_EQ(debugOutputOf([] { EXPECT_EQ(hwxGetPciConfigDWORD(0x0A, 0x1F, 4, 0), 0U); }), notFound);
    EXPECT_EQ(debugOutputOf([] { hwxSetPciConfigBYTE(0x0A, 0x1F, 4, 0, 0); }), notFound);

    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    EXPECT_EQ(debugOutputOf([] { hwxSetPciConfigWORD(0x0A, 0x1F, 3, 0, 0); }),
              "setPCI_ConfigValue(), open error: Permission denied, " + kDetails + '\n');
    EXPECT_EQ(hwxGetPciConfigWORD(0x0A, 0x1F, 3, 0), 0x8086);
}

TEST(PciBridges, OnlyTheSecondaryBusOfAValidRecordMatches)
{
    for (const auto search : {FindDaddyBridge, GetBridgeInfo}) {
        _PCIDEVINFO_ table[] = {{1, 0, 1, 0, 0, 2, 7}, {1, 2, 0, 0, 2, 5, 5}, {}, {1, 0, 3, 0, 0, 9, 9}};
        int index = -1;
        for (const int bus : {0, 7, 9})
            EXPECT_FALSE(search(table, bus, 0, 0, index)) << bus;
        std::vector<_PCIDEVINFO_> full(256, table[0]);
        EXPECT_FALSE(search(full.data(), 5, 0, 0, index));
        EXPECT_EQ(index, -1);

        EXPECT_TRUE(search(table, 5, 31, 7, index));
        EXPECT_EQ(index, 1);
        full.back() = table[1];
        EXPECT_TRUE(search(full.data(), 5, 0, 0, index));
        EXPECT_EQ(index, 255);
    }
}

} // namespace
