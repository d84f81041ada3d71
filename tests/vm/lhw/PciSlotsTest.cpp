/*
 * Checks the physical slot number that the PCI summary gives to a function, and which firmware
 * table it comes from. Small builders write raw SMBIOS structures, a $PIR routing table and ACPI
 * Machine Language, and one fixed tree of seven functions is summarised against them. SMBIOS is
 * tried first, then the DSDT, then the routing table, and the choice lasts as long as the process,
 * so the tests that depend on it run in their own. The last tests ask hwxGetPCIPhysSlot directly.
 */
#include "vm/lhw/PciSlots.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/SmbiosTable.h"
#include "tests/machine/TestBed.h"

#include "core/Strings.h"
#include "core/Translation.h"
#include "vm/lhw/PciSummary.h"

using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

// SMBIOS

struct Slot {
    int id;
    /// The bytes of the bus and of device and function.
    const char* address;
    int type = 0xA5; // PCI Express
    int usage = 4;   // in use
    int width = 5;   // 32 bits
};

void installSmbios(std::uint8_t major, std::uint8_t minor, bool acpi, const std::vector<Slot>& slots = {})
{
    // Byte 12h of the type 0 structure carries the ACPI flag. Each slot becomes a type 9 structure
    // of 11h bytes, just long enough for the bus at 0Fh and the device and function at 10h.
    SmbiosTable table{major, minor, {SmbiosStructure(0, 0x14).byte(0x12, acpi)}};
    for (const Slot& slot : slots) {
        SmbiosStructure structure(9, 0x11);
        structure.byte(0x05, slot.type).byte(0x06, slot.width).byte(0x07, slot.usage).word(0x09, slot.id);
        table.structures.push_back(structure.bytes(0x0F, bytesOf(slot.address)));
    }
    table.install();
}

// The IRQ routing table

std::string route(const char* busAndFunction, int slot)
{
    return bytesOf(busAndFunction) + std::string(12, '\xEE') + static_cast<char>(slot) + '\xEE';
}

std::string routingTable(unsigned size, const std::string& entries)
{
    // The size includes the 32-byte header and is stored low byte first: three entries of 16 bytes
    // make 80, written 50 00. It is passed separately so that a table can claim more or less than
    // it holds.
    return "$PIR" + bytesOf(strprintf("0001 %02x%02x", size & 0xFF, size >> 8)) + std::string(24, '\0') + entries;
}

// ACPI Machine Language

std::string package(const char* opcode, const std::string& contents)
{
    // The length counts its own bytes but not the opcode. Once it needs more than one byte, the
    // first holds just the low four bits: 100 bytes of contents give 102, or 66h, written 46 06.
    const std::size_t size = contents.size();
    const std::string length =
        size < 63     ? strprintf("%02zx", size + 1)
        : size < 4094 ? strprintf("4%zx %02zx", (size + 2) & 15, (size + 2) >> 4)
                      : strprintf("8%zx %02zx %02zx", (size + 3) & 15, (size + 3) >> 4 & 255, (size + 3) >> 12);
    return bytesOf(opcode + length) + contents;
}

std::string scope(const std::string& name, const std::string& body)
{
    return package("10", name + body);
}

std::string device(const std::string& name, const std::string& body)
{
    return package("5b82", name + body);
}

std::string named(const std::string& name, const std::string& value)
{
    return '\x08' + name + bytesOf(value);
}

std::string sun(int slot)
{
    return named("_SUN", strprintf("0a %02x", slot));
}

std::string bbn(int bus)
{
    return named("_BBN", strprintf("0a %02x", bus));
}

std::string at(int number, int function, const std::string& body)
{
    // _ADR is a little-endian dword with the device in the high word and the function in the low
    // one, so 1c.0 becomes 0c 0000 1c00. The shared name DEV_ leaves the address alone to tell
    // these devices apart.
    return device("DEV_", named("_ADR", strprintf("0c %02x00 %02x00", function, number)) + body);
}

// The machine of these tests. Its routing table gives kByRouting.
//
//     00:02.0    00:1c.0 - 01:05.0 - 02:07.0, 02:07.1    05:04.0    40:03.0
using Slots = std::array<int, 7>;
constexpr Slots kByRouting = {0, 90, 90, 90, 91, 0, 92};

XmlObject summaryOfTheMachine()
{
    constexpr PciIdentity kCard = {.vendor = 0x1ABC, .device = 1};
    addPciFunction("00:1c.0", kCard).bridgeTo(1, 2);
    addPciFunction("01:05.0", kCard).bridgeTo(2, 2);
    for (const char* address : {"00:02.0", "02:07.0", "02:07.1", "05:04.0", "40:03.0"})
        addPciFunction(address, kCard);
    theMachine().writePhysicalMemory(0xFE000,
                                     routingTable(80, route("00 e0", 90) + route("02 39", 91) + route("40 18", 92)));
    // Without this, hwxGetPCISummary would return the stored summary and not look at the slots
    // again.
    std::filesystem::remove("pcisummary.xml");
    return XmlObject(hwxGetPCISummary());
}

Slots slotsOfTheMachine()
{
    const XmlObject summary = summaryOfTheMachine();
    Slots slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = std::stoi(summary.GetObjects().at(i).GetProperty("slotNumber"));
    return slots;
}

template <typename Case>
std::string nameOfCase(const TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct SourceCase {
    const char* name;
    int major;
    int minor;
    bool acpi;
    std::vector<Slot> slots;
    Slots expected;

    friend void PrintTo(const SourceCase& source, std::ostream* out) { *out << source.name; }
};

const std::string kPlainDsdt = device("PCI0", at(0x1C, 0, sun(50)));
constexpr Slots kByDsdt = {0, 50, 50, 50, 50, 0, 0};
constexpr Slots kBySmbios = {0, 7, 7, 7, 7, 0, 0};

// In the long case slot 9 is skipped because its usage is 3, so 02:07.0 and 02:07.1 climb to slot
// 8 at 01:05.0. 40:03.0 matches the entry for 40:03.5, which wins over the later slot 11, and the
// low byte of its id 10Ah gives 10. SMBIOS serves from 2.6 on, even without slots, but one PCI
// slot with the address ff ff rules it out, while an ISA slot does not.
const SourceCase kSourceCases[] = {
    {"Smbios26", 2, 6, true, {{7, "00 e0"}}, kBySmbios},
    {"Smbios30", 3, 0, true, {{7, "00 e0"}}, kBySmbios},
    {"SmbiosWithoutSlots", 2, 8, true, {}, {}},
    {"SmbiosWithAnIsaSlotWithoutAddress", 2, 7, true, {{1, "ff ff", 0x03}, {7, "00 e0"}}, kBySmbios},
    {"SmbiosNearestSlotInUseForAnyFunction",
     2,
     6,
     false,
     {{7, "00 e0"}, {8, "01 28"}, {9, "02 38", 0xA5, 3}, {0x10A, "40 1d"}, {11, "40 18"}},
     {0, 7, 8, 8, 8, 0, 10}},
    {"DsdtForSmbios25", 2, 5, true, {{7, "00 e0"}}, kByDsdt},
    {"DsdtForAPciSlotWithoutAddress", 2, 6, true, {{7, "00 e0"}, {8, "ff ff"}}, kByDsdt},
    {"RoutingWithoutAcpi", 2, 6, false, {{8, "ff ff"}}, kByRouting},
};

using PciSlotSource = TestWithParam<SourceCase>;
INSTANTIATE_TEST_SUITE_P(, PciSlotSource, ValuesIn(kSourceCases), nameOfCase<SourceCase>);

TEST_P(PciSlotSource, IsChosenOnceForTheProcess)
{
    RUN_IN_OWN_PROCESS();
    const SourceCase& source = GetParam();
    installSmbios(source.major, source.minor, source.acpi, source.slots);
    theMachine().writeFile("/proc/acpi/dsdt", kPlainDsdt);
    EXPECT_EQ(slotsOfTheMachine(), source.expected);

    // A new choice would now give slot 33, so equal results show that the first source and its
    // data are kept.
    installSmbios(2, 6, false, {{33, "00 e0"}});
    theMachine().writeFile("/proc/acpi/dsdt", "");
    EXPECT_EQ(slotsOfTheMachine(), source.expected);
}

TEST(PciSlotWidth, IsCopiedFromTheFirstConventionalSlotOfThatNumber)
{
    RUN_IN_OWN_PROCESS();
    // Slot 7 is PCI Express and gets no width row. Number 8 occurs twice with type 06,
    // conventional PCI, and the first width, 6, counts. 05:04.0 and 40:03.0 have the slot number
    // 0, which matches the entry with id 0 and shows its width 5 although its usage is 3.
    installSmbios(2, 6, false, {{7, "00 10"}, {8, "00 e0", 0x06, 4, 6}, {8, "07 00", 0x06}, {0, "08 00", 0x06, 3}});
    const XmlObject summary = summaryOfTheMachine();

    std::vector<std::string> widths;
    for (const XmlObject& function : summary.GetObjects()) {
        widths.emplace_back();
        for (const XmlObject* width : function.FindMatchingObjects("property", "@name='slotDataBusWidth'"))
            widths.back() += width->GetAttributeValue("raw");
    }
    EXPECT_THAT(widths, ElementsAre("", "6", "6", "6", "6", "5", "5"));
    EXPECT_EQ(summary.GetObjects()[1].GetObjects().rbegin()[1].GetAttributeValue("caption"), "Slot Data Bus Width");
}

struct DsdtCase {
    const char* name;
    std::string table;
    Slots expected;

    friend void PrintTo(const DsdtCase& dsdt, std::ostream* out) { *out << dsdt.name; }
};

// Integers that end in a NameOp, each followed by what would then be read as a _SUN of 66.
std::string integerDecoys()
{
    // Each value ends in the byte 08. A reader that took the integer for one byte shorter would go
    // on at 08 "_SUN" 0a 42 and find slot 66.
    std::string decoys;
    for (const char* value : {"0a 08", "0b 0008", "0c 00000008", "0e 0000000000000008"})
        decoys += named("INTG", value) + "_SUN" + bytesOf("0a 42");
    return decoys;
}

// Objects that would give the slot 66, or swallow what follows, to a reader that did not step over them.
std::string decoys()
{
    // 14 opens a method, and several values here end in it, so a reader that misjudged their size
    // would take the bytes behind them for a method's length and skip too far.
    return package("14", "MTHD" + sun(66)) + package("5b81", "REGN" + sun(66)) +
           "\x08"
           "BUFF" +
           package("11", sun(66)) + named("BYTE", "0a 14") + named("WORD", "0b 0014") + named("DWRD", "0c 00000014") +
           named("QWRD", "0e 0000000000000014") + integerDecoys() + bytesOf("5b80") + "REGN" +
           bytesOf("14 0b 0014 0a 14") + bytesOf("5b01") + "MUTX" + bytesOf("08 8a") + "BUFF" + bytesOf("0a 14") +
           "FLD1" + bytesOf("8b") + "BUFF" + bytesOf("0a 14") + "FLD2";
}

// Whoever gets to the bottom of these finds a method that makes the whole table useless.
std::string nestedDevices(int depth)
{
    std::string inner = package("14", "_SUN" + bytesOf("00"));
    for (int level = 0; level < depth; ++level)
        inner = device("DEEP", inner);
    return inner;
}

// Each holds the head of a device that claims to go on far beyond it.
std::string overreachingDevices()
{
    // 5b82 40f0 claims 3840 bytes (F0h * 16), and the 4000 no-ops keep that claim within the file.
    // A reader that did not end a device with its parent would find the later OUTR devices inside
    // an INNR and once more behind it, doubling the work with each of the 60.
    std::string devices = std::string(4000, '\xA3');
    for (int count = 0; count < 60; ++count)
        devices = device("OUTR", bytesOf("5b82 40f0") + "INNR") + devices;
    return devices;
}

std::string withoutEnd(const std::string& bytes, std::size_t count)
{
    return bytes.substr(0, bytes.size() - count);
}

// The _ADR 0e 00001c00 ffffffff has 1C0000h in its low half and so means 1c.0, and the word 0b
// 0201 is 102h, whose low byte gives slot 2. A later _SUN replaces an earlier one, so 9 followed
// by 00 gives 0. In the first case 02:07.0 gets 0 and not 2, since a device declared without a
// slot ends the search upwards. A root that runs past the file is still read, while a device in it
// that is cut short is left out.
const DsdtCase kDsdtCases[] = {
    {"TheDeepestDeclaredDeviceWinsEvenWithoutASlot",
     device("PCI0", at(0x1C, 0, sun(1) + at(5, 0, at(7, 1, sun(3)) + sun(2) + at(7, 0, "")))),
     {0, 1, 2, 0, 3, 0, 0}},
    {"AllFunctionsMatchesNone", device("PCI0", device("ANY_", named("_ADR", "0c ffff 0200") + sun(1))), {}},
    {"EveryKindOfInteger",
     device("PCI0",
            at(2, 0, named("_SUN", "01")) +
                device("PORT", named("_ADR", "0e 00001c00 ffffffff") + named("_SUN", "0b 0201") +
                                   at(5, 0, sun(9) + named("_SUN", "00") + at(7, 1, sun(9) + named("_SUN", "ff"))))),
     {1, 2, 0, 0, 0, 0, 0}},
    {"OtherObjectsAreSteppedOver",
     device("PCI0", at(2, 0, sun(1) + decoys()) + at(0x1C, 0, decoys() + sun(2))),
     {1, 2, 2, 2, 2, 0, 0}},
    {"AnEmptyDeviceSwallowsNothing", device("PCI0", at(2, 0, device("NONE", "") + sun(1))), {1}},
    {"ARootsOwnValuesSetNothing", device("PCI0", at(2, 0, sun(1)) + sun(66) + named("_ADR", "0c 00001c00")), {1}},
    {"TheNameGivesTheBus",
     device("CFG5", at(4, 0, sun(1))) + device("PCIA", at(2, 0, sun(2))) + device("ACI0", at(0x1C, 0, sun(66))),
     {2, 0, 0, 0, 0, 1, 0}},
    {"BbnRenumbersAllOfItsOwnRoot",
     device("PCI5", at(4, 0, sun(1))) + device("CFG5", at(9, 0, "") + bbn(0x40) + at(3, 0, sun(2))) +
         device("PCI7", bbn(0) + at(2, 0, sun(3))),
     {3, 0, 0, 0, 0, 1, 2}},
    {"AScopeAddsToTheRootThatItReopens",
     device("PCI0", at(2, 0, sun(1))) + device("PCI5", bbn(0x40)) + scope("PCI0", at(0x1C, 0, sun(2))) +
         scope("PCI5", at(3, 0, sun(3)) + at(4, 0, sun(66))),
     {1, 2, 2, 2, 2, 0, 3}},
    {"TheLastRootOfABusAnswers",
     device("PCI1", bbn(0x40) + at(3, 0, sun(66))) + device("PCI2", bbn(0x40) + at(3, 0, sun(1))),
     {0, 0, 0, 0, 0, 0, 1}},
    {"AScopeRulesOutTwoSegmentNames", scope("PCI0", at(2, 0, sun(1))) + device("._SB_PCI5", at(4, 0, sun(66))), {1}},
    {"ATwoSegmentNameRulesOutScopes",
     device("._SB_PCI5", at(4, 0, sun(1))) + scope("PCI0", at(2, 0, sun(66))),
     {0, 0, 0, 0, 0, 1, 0}},

    {"WithoutAnySunTheRoutingTableIsUsed", device("PCI0", at(2, 0, "")), kByRouting},
    {"ASunMethodAbandonsTheTable", device("PCI0", at(2, 0, package("14", "_SUN" + std::string(5000, '\xA3')))),
     kByRouting},
    {"ABbnMethodAbandonsTheTable", device("PCI0", at(2, 0, sun(1)) + package("14", "_BBN" + bytesOf("00"))),
     kByRouting},

    {"ARootLongerThanTheFile", bytesOf("5b82 cfffffff") + "PCI0" + at(2, 0, sun(1)), {1}},
    {"AFileThatEndsInADevice", withoutEnd(device("PCI0", at(2, 0, sun(1)) + at(0x1C, 0, sun(66) + "....")), 2), {1}},
    {"AValueThatIsCutOff", device("PCI0", at(2, 0, sun(1) + named("_SUN", "0c 42")) + at(9, 0, "")), {1}},
    {"LengthsOfZero", bytesOf("1000") + "PCI0" + device("PCI0", bytesOf("1400 5b8200") + at(2, 0, sun(1))), {1}},
    {"EndlessNesting", device("PCI0", nestedDevices(500) + at(2, 0, sun(1))), {1}},
    {"DevicesThatOverreachTheirParents", device("PCI0", overreachingDevices() + at(2, 0, sun(1))), {1}},
};

using PciDsdt = TestWithParam<DsdtCase>;
INSTANTIATE_TEST_SUITE_P(, PciDsdt, ValuesIn(kDsdtCases), nameOfCase<DsdtCase>);

TEST_P(PciDsdt, GivesTheSlots)
{
    RUN_IN_OWN_PROCESS();
    // SMBIOS 2.4 is too old for slot addresses, so with ACPI present the DSDT is used. The 36
    // bytes before the table are its header, whose length field is zero here; the slots must not
    // depend on it.
    installSmbios(2, 4, true);
    theMachine().writeFile("/sys/firmware/acpi/tables/DSDT", "DSDT" + std::string(32, '\0') + GetParam().table);
    EXPECT_EQ(slotsOfTheMachine(), GetParam().expected);
}

TEST(PciAcpiSlots, NeedAcpiInAnyLanguageAndASunInTheFirstTableFound)
{
    RUN_IN_OWN_PROCESS();
    installSmbios(2, 4, true);
    EXPECT_FALSE(hwxACPI_SUN());
    // _SUN starts at offset 1022 and ends beyond 1024, so a search through separate blocks of 1024
    // bytes would miss it.
    theMachine().writeFile("/sys/firmware/acpi/tables/DSDT", std::string(1022, '\0') + "_SUN");
    EXPECT_TRUE(hwxACPI_SUN());

    // With "Yes" translated, the ACPI check must still succeed, so it may not depend on the
    // current language.
    theMachine().writeFile("lhw.de.xml", "<catalog><entry><key>Yes</key><value>Ja</value></entry></catalog>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("lhw");
    EXPECT_TRUE(hwxACPI_SUN());
    installSmbios(2, 4, false);
    EXPECT_FALSE(hwxACPI_SUN());

    installSmbios(2, 4, true);
    theMachine().writeFile("/proc/acpi/dsdt", "_SU");
    EXPECT_FALSE(hwxACPI_SUN());
}

TEST(PciPhysicalSlot, IsTheProgramsExitStatusUpTo127AndElseTheRoutingTables)
{
    // Device 31 and function 3 make FBh (31 * 8 + 3). Bus and slot are both 200, which as a signed
    // char would turn into -56.
    theMachine().writePhysicalMemory(0xF0000, routingTable(48, route("c8 fb", 200)));
    const auto slot = [] { return hwxGetPCIPhysSlot('\xC8', 31, 3); };
    EXPECT_EQ(slot(), 200);

    const std::pair<std::optional<int>, int> cases[] = {
        {0, 0}, {127, 127}, {128, 200}, {255, 200}, {std::nullopt, 200}};
    for (const auto& outcome : cases) {
        theMachine().installProgram("./pcislotnumber", [&](const std::vector<std::string>& arguments) {
            EXPECT_THAT(arguments, ElementsAre("./pcislotnumber", "200", "31", "3"));
            return machine::ProgramResult{outcome.first, ""};
        });
        const auto accesses = theMachine().traceOf([&] { EXPECT_EQ(slot(), outcome.second); });
        EXPECT_EQ(accesses.empty(), outcome.second != 200);
    }
}

TEST(PciPhysicalSlot, IsTheLastEntryOfTheLastRoutingTableThatLiesWhollyInside)
{
    const auto slot = [] { return hwxGetPCIPhysSlot(1, 2, 0); };
    const std::string entries = route("01 10", 1) + route("01 10", 2) + route("01 11", 66) + route("01 10", 3);
    // 96 bytes hold the header and four entries, of which the one for 01:02.1 must not match. The
    // first table lies below F0000h, the second off the 16-byte grid. A size of 95 leaves three
    // whole entries, so the last match is 2; sizes 32 and 0 leave none. From FFFD0h to the end at
    // 100000h there are 48 bytes, enough for one entry whatever the size claims, and from FFFF0h
    // not even the header fits.
    const std::tuple<unsigned, std::string, int> steps[] = {
        {0xEFF00, routingTable(96, entries), -1},    {0xF0008, routingTable(96, entries), -1},
        {0xF1000, routingTable(96, entries), 3},     {0xF2000, routingTable(95, entries), 2},
        {0xF3000, routingTable(32, entries), -1},    {0xF4000, routingTable(0, entries), -1},
        {0xFFFD0, routingTable(0xFFFF, entries), 1}, {0xFFFF0, routingTable(96, entries), -1},
    };
    for (const auto& [address, table, expected] : steps) {
        theMachine().writePhysicalMemory(address, table);
        EXPECT_EQ(slot(), expected) << std::hex << address;
    }
}

TEST(PciPhysicalSlot, IsUnknownWhenMemoryCannotBeRead)
{
    const auto ask = [] { EXPECT_EQ(hwxGetPCIPhysSlot(0, 0, 0), -1); };
    EXPECT_THAT(debugOutputOf(ask), HasSubstr("error opening /dev/mem"));
    theMachine().writePhysicalMemory(0xF0000, routingTable(48, route("00 00", 1)));
    // The table just written would give slot 1, so the -1 comes from the refused mapping; errno 1
    // is EPERM.
    theMachine().forbidPhysicalMemory(0xF0000, 1);
    EXPECT_THAT(debugOutputOf(ask), HasSubstr("mmap failed with errno: 1\n"));
}

} // namespace
