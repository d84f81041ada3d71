/*
 * Fills the current simulated machine with files, a shell, firmware tables, PCI functions,
 * sensors, events and health data. The parts refer to each other by board key, PCI address and
 * sensor number, so change them together. A machine must be current before the constructor runs,
 * as it owns the BMC that m_bmc refers to.
 */
#include "tests/host/EquippedServer.h"

#include "tests/machine/PciTree.h"
#include "tests/machine/SmbiosTable.h"

using namespace std::string_literals;

namespace vex::test {
namespace {

constexpr std::pair<const char*, const char*> kFiles[] = {
    {"/etc/redhat-release", "Some Linux release 5.3 (Name)\n"},
    {"/etc/fstab", "/dev/sda1 / ext3\n"},
    {"/etc/sysconfig/hwconf", "class: NETWORK\ndesc: \"Alder|Network Card\"\ndriver: e100\n"},
    {"/proc/version", "Linux version 2.6\n"},
    {"/proc/meminfo", "MemTotal: 1048576 kB\nMemFree: 65536 kB\n"},
    {"/proc/interrupts", "  CPU0\n1011: 123456 PIC e100\n"},
    {"/proc/dma", " 4: cascade\n"},
    {"/proc/ioports", "e800-e8ff : e100\n"},
    {"/proc/iomem", "100000000-63fffffff : System RAM\n"},
    {"/proc/pci", "PCI devices found:\n  Bus  2, device   4, function  0:\n    Ethernet controller: Alder Link.\n"},
    {"/proc/bus/usb/devices", "T: Bus=01 Spd=1.5\nB: Alloc=0\nD: Ver=1.10\nP:\nS:\nC:\nI:\nE:\n"},
    {"pcivendors.txt", "14E4 Alder\n"},
    {"selfilter.xml", "<filter><SEL><property name='none' value='such'/></SEL></filter>"},
    // The capital I is one that a Turkish host would fold to another letter.
    {"sysconf.xml", "<sysconf><SYSTEM key='0000'><APPARATUS name='Backplane' type='KZT'/></SYSTEM>"
                    "<SYSTEM key='7a4'><APPARATUS name='Riser' type='ICH'/><SCANCHAIN><Byte number='0' Class='System'>"
                    "<Bit number='0' PropertyName='Override'/></Byte></SCANCHAIN></SYSTEM></sysconf>"},
};

void addFirmware()
{
    SmbiosTable table;
    // Voltage byte 0x80 | 12 means 12 tenths, 1.2 V. The slot's bus 2 and device 4 << 3 name the
    // network card at 02:04.0, and the board's 07A4h goes with the key 7a4 in sysconf.xml.
    table.structures = {
        SmbiosStructure(1, 0x08, 1).string(0x05, "LS 240 \xC4\xE4"),
        SmbiosStructure(2, 0x08, 2).string(0x05, "07A4h"),
        SmbiosStructure(4, 0x20, 3).byte(0x11, 0x80 | 12).word(0x16, 2400),
        SmbiosStructure(9, 0x11, 4).string(0x04, "Slot 3").word(0x09, 3).byte(0x0F, 2).byte(0x10, 4 << 3),
    };
    // One of each further standard and maker's type, so that every decoder runs.
    for (std::uint8_t type = 0; type < 255; ++type) {
        // Handles from 0x100 up cannot collide with 1 to 4. The filler bytes are all 1, so a
        // string reference among them finds "Text". The range left out includes 127, which would
        // end the table early.
        if (type != 1 && type != 2 && type != 9 && (type < 44 || type >= 192))
            table.structures.push_back(
                SmbiosStructure(type, 48, 0x100 + type).bytes(4, std::string(44, 1)).string("Text"));
    }
    table.install();
    // The BIOS date has its place just below 4 GB, where the system summary gets it.
    SimulatedMachine::current().writePhysicalMemory(0xFFFFFFF5, "03/14/30");
}

void addPciFunctions()
{
    addPciFunction("00:1e.0", {.vendor = 0x8086, .device = 0x244E}).bridgeTo(2, 2);
    addPciFunction("02:04.0", {.vendor = 0x14E4, .device = 0x1648, .classCode = 0x020000}).setDWord(0x10, 0xF7000000);
    addPciFunction("02:05.2", {.vendor = 0x1D6E, .device = 0x5A02});
}

void addSensorsAndEvents(ScriptedBmc& bmc)
{
    bmc.records = {{1, 1, fullSensor({.number = 0x10, .name = "CPU 1"})},
                   {2000, 2, compactSensor({.number = 0x11, .name = "PS 1", .type = 8, .entity = 10})}};
    // The s suffix keeps the leading zero byte, the completion code, at which a plain literal
    // would end. The reading 0x2D is 45.
    bmc.readings = {{0x10, "\x00\x2D\xC0\x00"s}, {0x11, "\x00\x07\xC0\x81\x80"s}};
    bmc.thresholds = {{0x10, "\x00\x3F\x0A\x05\x00\x50\x5A\x64"s}};
    bmc.events = {{1000, 1'700'000'000, 0x08, 0x11, 0x6F, 0x01}, {1001, 1'700'000'060, 0x01, 0x10, 0x01, 0x59, 91, 90}};
}

void addHealthData(HealthDriver& health)
{
    // forgetRequests() does not clear this driver's calls, so they must not pile up here.
    health.recordsCalls = false;
    health.addRecord({.number = 1, .eventClass = 15, .code = 1, .payload = "a note", .count = 12345});
    health.addRecord({.number = 2, .eventClass = 3, .code = 1, .payload = "\x01\x02"});
    health.setEntry(1700, 0, std::string(104, 1));
    // The bytes 10 0E are little-endian 0x0E10, the 3600 in the ASR report.
    health.variables = {{"VNSBKT", "\x00\x08"s}, {"VNHSTS", "On"}, {"VNHBSS", "\x10\x0E"}};
}

} // namespace

EquippedServer::EquippedServer() : m_bmc(SimulatedMachine::current().addDevice<ScriptedBmc>("/dev/ipmi0"))
{
    SimulatedMachine& server = SimulatedMachine::current();
    for (const auto& [path, text] : kFiles)
        server.writeFile(path, text);
    server.installProgram("/bin/sh", [](const auto&) { return machine::ProgramResult{0, "Name Load\ninit 0.25\n"}; });
    server.addPorts<PortLatch>(0x70, 2); // Each byte of the CMOS reads as its number.

    addFirmware();
    addPciFunctions();
    addSensorsAndEvents(m_bmc);
    addHealthData(m_health);
    m_processor.memoryIds = {0x01};
}

void EquippedServer::removeCaches()
{
    // Removing a file that does not exist is no error, so this may run before any report.
    std::filesystem::remove("pcisummary.xml");
    std::filesystem::remove("ipmisensors.xml");
}

void EquippedServer::forgetRequests()
{
    m_bmc.takeRequests();
    m_processor.takeCalls();
    m_processor.requests.clear();
}

} // namespace vex::test
