#include "vm/osi/HardwareResourceViewer.h"
#include "core/Strings.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

constexpr char kConfiguration[] = "/etc/sysconfig/hwconf";

/// Such as "name: system, IRQ 4, I/O 3f8-3ff, driver e100, key=value".
std::string describe(const HrvDevice& device)
{
    std::string text = strprintf("%s: %s%s", device.name, device.systemDevice ? "system, " : "",
                                 device.phantomDevice ? "phantom, " : "");
    for (unsigned i = 0; i < device.resources.Count(); ++i) {
        const HrvResource& held = *device.resources[i];
        text += held.type < 3 ? strprintf("%s %lu, ", held.GetTypeDescr(), held.firstValue)
                              : strprintf("%s %lx-%lx, ", held.GetTypeDescr(), held.secondValue, held.firstValue);
    }
    for (unsigned i = 0; i < device.drivers.Count(); ++i)
        text += strprintf("driver %s%s, ", device.drivers[i]->name, device.drivers[i]->description);
    for (unsigned i = 0; i < device.strings.Count(); ++i)
        text += strprintf("%s=%s, ", device.strings[i]->key, device.strings[i]->value);
    return text.substr(0, text.size() - 2);
}

Texts devicesOf(const VHardwareResourceViewer& viewer = LinuxHardwareResourceViewer())
{
    Texts devices;
    for (unsigned i = 0; i < viewer.devices.Count(); ++i)
        devices.push_back(describe(*viewer.devices[i]));
    return devices;
}

TEST(HardwareConfiguration, MakesADeviceOfEachDescribedBlock)
{
    const std::pair<const char*, Texts> cases[] = {
        {"bus:  PCI \ndesc: old\ndesc: \"Maker|Model\"\ndriver: a\ndriver: \"b\nurl: x:y",
         {"Maker Model: driver a, driver \"b, bus=PCI , driver=a, driver=\"b, url=x:y"}},
        {"-\nclass: OTHER\n-\ndesc: \"\"\n-\n", {}},
        {"desc: A\nfirst: 1\nno colon\nempty:\nquote: \"\n", {"A: first=1, empty=, quote=\""}},
        {"desc: N\nclass: NETWORK\n-\ndesc: N\nclass: NETWORK\n-\ndesc: N\n",
         {"N: class=NETWORK", "N (#2): class=NETWORK", "N (#3)"}},
        {"desc: N\nclass: network\n--\ndesc: N\ndriver: d\n", {"N: driver d, class=network, driver=d"}},
        {"desc: Linux 2.6 Hub\nusbmfr: Linux 2.6\nusbmfr: second\n", {"Hub : usbmfr=second"}},
        {"usbmfr: Linux 2.6\ndesc: Linux 2.6 Hub\n", {"Linux 2.6 Hub: usbmfr=Linux 2.6"}},
        {"desc: Maker Mouse\nusbmfr: Maker\n", {"Maker Mouse: usbmfr=Maker"}},
        {"desc: Hub for Linux\nusbmfr: Linux\n", {"Hub for Linux"}},
        {"desc: Linux Hub\nusbmfr:\n", {"Linux Hub"}},
        {"desc: Linux\nusbmfr: Linux\n", {" "}},
    };
    EXPECT_THAT(devicesOf(), ElementsAre());
    for (const auto& [text, devices] : cases) {
        theMachine().writeFile(kConfiguration, text);
        EXPECT_EQ(devicesOf(), devices) << text;
    }
}

TEST(HardwareConfiguration, NamesAnUnknownDeviceFromTheBoardLists)
{
    theMachine().writeFile("pciboards.xml", "<SSBoardList><PCI><dev id='1D6E00051D6F00A1'><name>Board|X</name></dev>"
                                            "</PCI></SSBoardList>");
    theMachine().writeFile(kConfiguration, "desc: Maker: unknown device 1d6e:0005\nvendorId: 1d6e\ndeviceId: 0x5\n"
                                           "subVendorId: 1D6F\nsubDeviceId: 100a1\n-\ndesc: Other unknown device 1\n");
    EXPECT_THAT(devicesOf(), ElementsAre(testing::StartsWith("Maker: Board X: "), "Other PCI Device"));
}

TEST(HardwareConfiguration, CutsWhatDoesNotFitItsRecord)
{
    const std::string name(300, 'n'), key(300, 'k'), driver(2000, 'd');
    theMachine().writeFile(kConfiguration, "desc: " + name + "\n" + key + ": v\ndriver: " + driver + "\n");
    EXPECT_THAT(devicesOf(), ElementsAre(name.substr(0, 255) + ": driver " + driver.substr(0, 255) + ", " +
                                         key.substr(0, 254) + "=v, driver=" + driver.substr(0, 1023 - 8)));
}

TEST(KernelTables, InterruptsGoToTheirOwnersInBothForms)
{
    const std::pair<const char*, Texts> cases[] = {
        {"   CPU0  CPU1\n  0:  45  0  IO-APIC-edge  timer\nNMI:  0  0  Non-maskable\n", {"timer: IRQ 0"}},
        {"  4:  9  0  IO-APIC   4-edge      ttyS0\n", {"ttyS0: IRQ 4"}},
        {" 28:  0 PCI-MSIX-0000:00:01.0   0-edge  virtio0-config", {"virtio0-config: IRQ 28"}},
        {" 16:  7  IO-APIC  16-fasteoi  a:usb1, b,, PS/2 Mouse\n",
         {"a:usb1: IRQ 16", "b: IRQ 16", "PS/2Mouse: IRQ 16"}},
        {" 9: 7 XT-PIC a, a\n10: 7 XT-PIC a\n11: 7 XT-PIC 3w-9xxx\n", {"a: IRQ 9, IRQ 10", "3w-9xxx: IRQ 11"}},
        {"  2:  0  XT-PIC\n  3:  0  IO-APIC  3-edge\n", {"XT-PIC: IRQ 2", "IO-APIC: IRQ 3"}},
        {"  5:  0  0\n  6:\n\n : 1 PIC a\n99999999999: 1 PIC a\n", {}},
    };
    for (const auto& [text, devices] : cases) {
        theMachine().writeFile("/proc/interrupts", text);
        EXPECT_EQ(devicesOf(), devices) << text;
    }
}

TEST(KernelTables, ConfiguredDevicesClaimNamesByPrefix)
{
    theMachine().writeFile(kConfiguration, "desc: Empty\ndevice:\n-\ndesc: Card\ndevice: eth1\ndriver: e100\n");
    theMachine().writeFile("/proc/interrupts", "10: 0 PIC eth10\n11: 0 PIC eth\n");
    theMachine().writeFile("/proc/dma", " 2: e100 ring\n 2: e100\n 4: cascade\nNo DMA\n 5:\n");
    EXPECT_THAT(devicesOf(), ElementsAre("Empty: device=", "Card: IRQ 10, DMA 2, driver e100, device=eth1, driver=e100",
                                         "eth: IRQ 11", "cascade: DMA 4"));
}

TEST(KernelTables, RangesOfACurrentKernelKeepTheirBounds)
{
    theMachine().writeFile("/proc/interrupts", "8: 0 IO-APIC 8-edge rtc0\n");
    theMachine().writeFile("/proc/ioports", "0000-0cf7 : PCI Bus 0000:00\n"
                                            "  0070-0071 : rtc0\n"
                                            "  03f8-03ff : serial\n"
                                            "0cf8-0cff : PCI conf1\n"
                                            "0d00-ffff : PCI Bus 0000:00\n");
    theMachine().writeFile("/proc/iomem", "00000000-00000fff : Reserved\n"
                                          "00001000-0009fbff : System RAM\n"
                                          "000a0000-000bffff : reserved\n"
                                          "100000000-63fffffff : System RAM\n"
                                          "  101000000-101ffffff : rtc0\n"
                                          "10000000000000000-10000000000000001 : too wide\n"
                                          "4000000000-ffffffffffffffff : Kernel last\n");
    EXPECT_THAT(devicesOf(), ElementsAre("rtc0: IRQ 8, I/O 70-71", "PCI Bus 0000:00: system, I/O 0-cf7, I/O d00-ffff",
                                         "PCI conf1: I/O cf8-cff", "Reserved: MEM 0-fff",
                                         "System RAM: system, MEM 1000-9fbff, MEM 100000000-63fffffff",
                                         "reserved: system, MEM a0000-bffff",
                                         "Kernel last: system, MEM 4000000000-ffffffffffffffff"));
}

TEST(KernelTables, DeviceIsAPhantomWhenItsColonMovesRightAfterANestedOne)
{
    theMachine().writeFile("/proc/dma", "1: a\n2: b\n3: System\n");
    const std::pair<const char*, const char*> cases[] = {
        {"0-f : bus\n  1-2 : a\n  03-04 : b\n", "b: phantom, DMA 2, I/O 3-4"},
        {"0-f : bus\n  1-2 : a\nno colon\n  03-04 : b\n  3-4 : b\n", "b: phantom, DMA 2, I/O 3-4"},
        {"0-f : bus\n  1-2 : a\n  03-04 : b\n  5-6 : b\n", "b: DMA 2, I/O 3-4, I/O 5-6"},
        {"0-f : bus\n  1-2 : a\nmalformed: x\n  000003-4 : b\n", "b: DMA 2, I/O 3-4"},
        {"0-f : bus\n  1-2 : System\n  03-04 : b\n", "b: DMA 2, I/O 3-4"},
        {"0-f : bus\n  1-2 : a\n  3-4 : b\n", "b: DMA 2, I/O 3-4"},
        {"1-2 : a\n03-04 : b\n", "b: DMA 2, I/O 3-4"},
        {"1-2 : a\n 03-04 : b\n", "b: DMA 2"},
    };
    for (const auto& [text, second] : cases) {
        theMachine().writeFile("/proc/ioports", text);
        EXPECT_THAT(devicesOf(), ElementsAre(testing::_, second, testing::_)) << text;
    }
}

TEST(KernelTables, DevicesThatShareAnIoRangeBecomeTheEarlierOne)
{
    theMachine().writeFile(kConfiguration, "desc: a\n-\ndesc: System\ndriver: lost\n");
    theMachine().writeFile("/proc/interrupts", "4: 0 PIC a, System, c\n5: 0 PIC c\n");
    // A caller without root rights sees every range as 0-0, which tells nothing about who shares one.
    theMachine().writeFile("/proc/ioports", "3f8-3ff : a\n3f8-3ff : System\n2f8-2ff : System\n2f8-2ff : c\n"
                                            "3f8-3fe : d\n0000-0000 : e\n0000-0000 : f\n");
    theMachine().writeFile("/proc/iomem", "3f8-3fe : a\n3f8-3fe : d\n");
    EXPECT_THAT(devicesOf(), ElementsAre("a: system, IRQ 4, I/O 3f8-3ff, MEM 3f8-3fe, I/O 2f8-2ff, IRQ 5",
                                         "d: I/O 3f8-3fe, MEM 3f8-3fe", "e: I/O 0-0", "f: I/O 0-0"));

    HrvDevice plain, phantom;
    phantom.phantomDevice = true;
    LinuxHardwareResourceViewer().MergeDevices(plain, phantom);
    EXPECT_TRUE(plain.phantomDevice);
}

TEST(KernelTables, PciListOfOldKernelsIsReadOnRequest)
{
    theMachine().writeFile("/proc/pci", "PCI devices found:\n"
                                        "  Bus  0, device   3, function  0:\n"
                                        "    Ethernet controller: Maker \"Fast\" (rev 8).\n"
                                        "      Master Capable.  IRQ 11.\n"
                                        "      Prefetchable 64 bit memory at 0x1f6000000 [0x1f6000fff].\n"
                                        "      I/O at 0x2400 [0x243f].\n"
                                        "      Ports at 0x10 [0x1f].\n"
                                        "  Bus  0, device   4, function  0:\n"
                                        "    no class\n"
                                        "      IRQ 5.\n"
                                        "  Bus  1, device   0, function  1:\n"
                                        "    Bridge: Maker Unknown device--Test 1 (rev 1).\n");
    LinuxHardwareResourceViewer viewer;
    viewer.GetPCIDeviceResources();
    EXPECT_THAT(devicesOf(viewer),
                ElementsAre("Maker \x94"
                            "Fast\x94  Ethernet controller: IRQ 11, MEM 1f6000000-1f6000fff, I/O 2400-243f",
                            "Maker Bridge"));
}

TEST(HardwareResources, MovedDeviceTakesItsItemsAlong)
{
    theMachine().writeFile(kConfiguration, "desc: a\ndriver: d\n-\ndesc: b\nkey: v\n");
    theMachine().writeFile("/proc/dma", "1: a\n2: b\n");
    LinuxHardwareResourceViewer viewer;
    HrvDevice moved(std::move(*viewer.devices[0]));
    *viewer.devices[1] = std::move(moved);
    EXPECT_THAT(devicesOf(viewer), ElementsAre("a", "a: DMA 1, driver d, driver=d"));
    EXPECT_EQ(DeviceListProxy.Count() + ResourceListProxy.Count(), 0U);
}

} // namespace
} // namespace vex::test
