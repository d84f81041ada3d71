/*
 * Checks the XML document that hwxGetPCISummary builds from the configuration space of the PCI
 * functions, and how that document is kept. The tests lay out functions with addPciFunction, ask
 * for the summary and mostly compare it as text: describeAll flattens the tree into one line per
 * element, and valuesOf picks single properties. A call that finds functions stores its result as
 * pcisummary.xml and later calls read that back, so the machine has to be set up before the first
 * call or the file removed. Each test runs in a process of its own.
 */
#include "vm/lhw/PciSummary.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/TestBed.h"

#include "core/Strings.h"
#include "core/Translation.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing;
using namespace vex::test;

namespace {

using Lines = std::vector<std::string>;

constexpr PciIdentity kSomeCard = {.vendor = 0x1ABC, .device = 0x00D2};

// The search for a slot number can end in physical memory, so that has to be readable; without a
// table in it slotNumber is 0.
class PciSummary : public Test {
    // Memory without any firmware table.
    void SetUp() override { theMachine().writePhysicalMemory(0, ""); }
};

// A property as the values of its attributes, and any other element with their names too.
std::string describe(const XmlObject& element)
{
    std::string text;
    for (const XmlAttribute& attribute : element.GetAttributes()) {
        const bool plain =
            element.GetTag() == "property" && attribute.GetName() != "techDetail" && attribute.GetName() != "hexData";
        text += (text.empty() ? "" : "|") + (plain ? "" : attribute.GetName() + "=") + attribute.GetValue();
    }
    return text;
}

Lines describeAll(const XmlObject& element)
{
    Lines lines{describe(element)};
    for (const XmlObject& child : element.GetObjects())
        std::ranges::copy(describeAll(child), std::back_inserter(lines));
    return lines;
}

// For each function of a summary, the values of some properties.
Lines valuesOf(const Lines& names)
{
    const XmlObject summary(hwxGetPCISummary());
    Lines lines;
    for (const XmlObject& function : summary.GetObjects()) {
        std::string line;
        // A missing property adds an empty piece, so three missing ones read "||". The separator
        // depends on the name and not on the position, so the first name must not occur again.
        for (const std::string& name : names)
            line += (name == names.front() ? "" : "|") + function.GetProperty(name);
        lines.push_back(line);
    }
    return lines;
}

const Lines kPrimaryDevice = {"primaryBusNumber", "primaryDevNumber", "primaryFunNumber"};

TEST_F(PciSummary, HasEveryRowOfAFunctionInItsOrder)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("pcivendors.txt", "1ABC Alder & Sons\n");
    theMachine().writeFile(
        "pciboards.xml",
        "<SSBoardList><PCI><dev id='1ABC00D20E3400F5'><name>Twin Port</name></dev></PCI></SSBoardList>");
    // Vendor and device are 0, so this bridge gets no element of its own. It still leads to bus
    // 80h and appears below as the primary device 127, 30, 2.
    addPciFunction("7f:1e.2", {}).bridgeTo(0x80, 0x80);
    // Words are little-endian. The command 0147h has bits 0, 1, 2, 6 and 8 set; the status 0290h
    // has 4 and 7 set and a 1, Medium, in bits 9 and 10. The cache line size 10h counts dwords,
    // which makes 64 bytes, and the BIST byte 85h means capable with code 5. The address 80:02.1
    // becomes 80h * 256 + 2 * 8 + 1 = 8011h, the refnum 32785.
    addPciFunction("80:02.1").setBytes(0, bytesOf("bc1a d200 4701 9002 0a 8f 01 0c 10 40 80 85"
                                                  "01e00000 0c0000fd 01000000 00000000"
                                                  "44332211 efbeadde 00000000 340e f500"
                                                  "00000000 50000000 00000000 0b 02 0000"));
    const char* expected = R"(name=pciSummary|caption=PCI Summary
name=pciDevice8011|caption=Twin Port|refnum=32785
bus|Bus|128|techDetail=1
device|Device|2|techDetail=1
function|Function|1|techDetail=1
vendorName|Vendor Name|Alder & Sons
vendorID|Vendor ID|1ABC
deviceID|Device ID|00D2
subVendorID|Sub Vendor ID|0E34
subsystemID|Subsystem ID|00F5
classCode|Class Code|0Ch|techDetail=1
subClassCode|Sub-Class Code|01h|techDetail=1
progInterface|Programming Interface Byte|8Fh|techDetail=1
revisionID|Revision ID|0Ah|techDetail=1
BAR0|Base Address Register 0|0000E001|techDetail=1
BAR1|Base Address Register 1|FD00000C|techDetail=1
BAR2|Base Address Register 2|00000001|techDetail=1
BAR3|Base Address Register 3|00000000|techDetail=1
BAR4|Base Address Register 4|11223344|techDetail=1
BAR5|Base Address Register 5|DEADBEEF|techDetail=1
iospace|I/O Space Enable|Yes|techDetail=1
memspace|Memory Space Enable|Yes|techDetail=1
busMaster|Bus Master Enable|Yes|techDetail=1
specialCycle|Special Cycle Monitoring Enable|No|techDetail=1
memWrtInv|Memory Write and Invalidate Enable|No|techDetail=1
vgaSnoop|VGA Palette Snoop Enable|No|techDetail=1
perrResponse|Parity Error Response Enable|Yes|techDetail=1
stepCtrl|Stepping Control Enable|No|techDetail=1
serrNum|PCI Signal Error (SERR#) Enabled|Yes|techDetail=1
fastB2B|Fast Back-to-Back Capable|No|techDetail=1
capslist|Capabilities List|Yes|techDetail=1
cap66MHZ|66MHz-Capable|No|techDetail=1
capfastB2B|Fast Back-to-Back Capable|Yes|techDetail=1
dataParity|Master Data Parity Error|No|techDetail=1
devselTiming|Device Select (DEVSEL#) Timing|Medium|techDetail=1
sigTargetAbort|Signaled Target Abort|No|techDetail=1
recTargetAbort|Received Target Abort|No|techDetail=1
recMasterAbort|Received Master Abort|No|techDetail=1
sigSERR|Signaled System Error (SERR#)|No|techDetail=1
detectPERR|Detected Parity Error|No|techDetail=1
cacheLine|Cache Line Size|64 Bytes|techDetail=1
latencyTimer|Latency Timer|40h|techDetail=1
bist|Built-In Self Test|Yes|techDetail=1
bistCode|BIST Completion Code|5|techDetail=1
interruptPin|Interrupt Pin|02h|techDetail=1
interruptLine|Interrupt Line|0Bh|techDetail=1
primaryBusNumber|Primary Bus Number|127|techDetail=1
primaryDevNumber|Primary Dev Number|30|techDetail=1
primaryFunNumber|Primary Fun Number|2|techDetail=1
slotNumber|Slot Number|0
techDetail=1|name=configSpace|caption=Configuration Space
configSpace0|00h:|hexData=1|BC  1A  D2  00  47  01  90  02  0A  8F  01  0C  10  40  80  85
configSpace1|01h:|hexData=1|01  E0  00  00  0C  00  00  FD  01  00  00  00  00  00  00  00
configSpace2|02h:|hexData=1|44  33  22  11  EF  BE  AD  DE  00  00  00  00  34  0E  F5  00
configSpace3|03h:|hexData=1|00  00  00  00  50  00  00  00  00  00  00  00  0B  02  00  00
)";
    std::string actual;
    for (const std::string& line : describeAll(XmlObject(hwxGetPCISummary())))
        actual += line + '\n';
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(hwxGetPCISlotSummary(), "");
}

TEST_F(PciSummary, ABridgeHasItsOwnRowsTwoBaseAddressesAndNoSubsystem)
{
    RUN_IN_OWN_PROCESS();
    // Header type 81h is a bridge with the multi-function bit set. From 18h on come the buses 00,
    // 1a and 2b and the latency 40h, at 1Eh the secondary status 02A0h, and the bridge control
    // 0021h sets bits 0 and 5, parity response and master abort. The subsystem ids are given but
    // must not show, as a bridge header has other fields in their place.
    addPciFunction("00:1f.0", {.vendor = 0x1ABC, .device = 1, .subVendor = 0x20, .subsystem = 0x30})
        .setByte(0x0E, 0x81)
        .setBytes(0x18, bytesOf("00 1a 2b 40 0000 a002"))
        .setWord(0x3E, 0x0021);

    const Lines lines = describeAll(XmlObject(hwxGetPCISummary()).GetObjects().at(0));
    ASSERT_EQ(lines.size(), 61U);
    EXPECT_EQ(lines[0], "name=pciDevice00F8|caption=PCI Device|refnum=248");
    EXPECT_EQ(lines[6], "subVendorID|Sub Vendor ID|Not applicable");
    EXPECT_EQ(lines[7], "subsystemID|Subsystem ID|Not applicable");
    const Lines expected = {
        "latencyTimer2|Secondary Latency Timer|40h",
        "primaryBusNum|Primary Bus Number|00h",
        "secondBusNum|Secondary Bus Number|1Ah",
        "subordBusNum|Subordinate Bus Number|2Bh",
        "secondStatus|Secondary Status|2A0h",
        "perrResponse|Parity Error Response|Yes",
        "serrEnable|PCI Signal Error (SERR#) Enable|No",
        "isaEnable|ISA Enable|No",
        "vgaEnable|VGA Enable|No",
        "masterAbort|Master Abort Mode|1",
        "secondBusReset|Secondary Bus Reset|No",
        "fastB2BEnable|Fast Back-to-Back Enable|No",
        "primaryDCT|Primary Discard Timeout|0",
        "secondDCT|Secondary Discard Timeout|0",
        "dcTimerStatus|Discard Timer Status|0",
        "dcTimerSERR|Discard PCI Signal Error (SERR#) Enable|0",
        "BAR0|Base Address Register 0|00000000",
        "BAR1|Base Address Register 1|00000000",
        "iospace|I/O Space Enable|No",
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[12 + i], expected[i] + "|techDetail=1");
}

TEST_F(PciSummary, EachFlagFollowsItsOwnBit)
{
    RUN_IN_OWN_PROCESS();
    // For each bit, the rows that it changes in the bridge control, command and status registers.
    const Lines expected = {
        "perrResponse=Yes iospace=Yes",
        "serrEnable=Yes memspace=Yes",
        "isaEnable=Yes busMaster=Yes",
        "vgaEnable=Yes specialCycle=Yes",
        "memWrtInv=Yes capslist=Yes",
        "masterAbort=1 vgaSnoop=Yes cap66MHZ=Yes",
        "secondBusReset=Yes perrResponse=Yes",
        "fastB2BEnable=Yes stepCtrl=Yes capfastB2B=Yes",
        "primaryDCT=1 serrNum=Yes dataParity=Yes",
        "secondDCT=1 fastB2B=Yes devselTiming=Medium",
        "dcTimerStatus=1 devselTiming=Slow",
        "dcTimerSERR=1 sigTargetAbort=Yes",
        "recTargetAbort=Yes",
        "recMasterAbort=Yes",
        "sigSERR=Yes",
        "detectPERR=Yes",
    };
    // This bridge without flags is the standard for the comparison. The others have the same
    // address in domains of their own, so their rows line up with it and differ in nothing but the
    // flags.
    addPciFunction("00:00.0", kSomeCard).bridgeTo(0, 0);
    for (int bit = 0; bit < 16; ++bit) {
        const PciFunction bridge = addPciFunction(strprintf("%04x:00:00.0", bit + 1), kSomeCard).bridgeTo(0, 0);
        // One bit goes into the command, the status and the bridge control at once. Bit 6, for
        // example, gives secondBusReset from the bridge control and perrResponse from the command,
        // and no row from the status. Status bits 9 and 10 form one number, 1 for Medium and 2 for
        // Slow.
        bridge.setWord(0x04, 1 << bit).setWord(0x06, 1 << bit).setWord(0x3E, 1 << bit);
    }

    const XmlObject summary(hwxGetPCISummary());
    const std::vector<XmlObject>& plain = summary.GetObjects().at(0).GetObjects();
    for (int bit = 0; bit < 16; ++bit) {
        std::string changed;
        // The raw bytes differ too, but they are children of the configSpace element, and describe
        // looks at its attributes alone.
        for (std::size_t row = 0; row < plain.size(); ++row) {
            const XmlObject& property = summary.GetObjects().at(bit + 1).GetObjects().at(row);
            if (const std::string value = property.GetAttributeValue("value");
                describe(property) != describe(plain[row]))
                changed += (changed.empty() ? "" : " ") + property.GetAttributeValue("name") + "=" + value;
        }
        EXPECT_EQ(changed, expected[bit]) << "bit " << bit;
    }
}

TEST_F(PciSummary, ShowsTheRarerValuesAndLeavesOutAbsentFunctions)
{
    RUN_IN_OWN_PROCESS();
    // Vendor and device are both 0 here and both FFFFh in the next function, so neither appears.
    // One id other than 0 is enough, as the last two show.
    addPciFunction("00:00.0", {});
    addPciFunction("00:01.0", {.vendor = 0xFFFF, .device = 0xFFFF});
    addPciFunction("00:02.0", {.vendor = 1, .subsystem = 0x1234}).setByte(0x0F, 0x80).setByte(0x0C, 0xFF);
    // Status 0600h sets both timing bits, and the resulting 3 is shown as Unknown. Bit 7 of the
    // BIST byte is clear, so the bistCode row is missing altogether, whereas 80h in the function
    // before gives the code 0.
    addPciFunction("00:03.0", {.device = 1, .subVendor = 0xAB}).setWord(0x06, 0x0600).setByte(0x0E, 2); // CardBus
    EXPECT_THAT(
        valuesOf({"device", "subVendorID", "subsystemID", "bist", "bistCode", "cacheLine", "devselTiming", "BAR5"}),
        ElementsAre("2|Not applicable|1234|Yes|0|1020 Bytes|Fast|00000000",
                    "3|00AB|Not applicable|No||0 Bytes|Unknown|00000000"));
}

TEST_F(PciSummary, TranslatesCaptionsAndWordsButNoNames)
{
    RUN_IN_OWN_PROCESS();
    std::string catalog;
    // Captions that are not listed, such as "Sub Vendor ID", stay as they are. "Card" is listed to
    // show that a board name is not translated.
    for (const std::string text : {"PCI Summary", "PCI Device", "Not applicable", "No", "Bytes", "Fast", "Bus", "Card",
                                   "Base Address Register", "Interrupt Pin", "Slot Number", "Configuration Space"})
        catalog += "<entry><key>" + text + "</key><value>[" + text + "]</value></entry>";
    theMachine().writeFile("pci.xx.xml", "<catalog>" + catalog + "</catalog>");
    TranslatorInitialize("xx", false);
    TranslatorAddCatalog("pci");

    theMachine().writeFile("allboards.xml",
                           "<SSBoardList><PCI><dev id='1D6E0041'><name>Card</name></dev></PCI></SSBoardList>");
    addPciFunction("00:00.0", kSomeCard);
    addPciFunction("00:00.1", {.vendor = 0x1D6E, .device = 0x41, .subVendor = 0x1D6E, .subsystem = 1});
    // This function differs from the one before it in the subsystem alone, yet it gets a built-in
    // name and not the "Card" that allboards.xml has for 1D6E0041.
    addPciFunction("00:00.2", {.vendor = 0x1D6E, .device = 0x41, .subVendor = 0x1D6E, .subsystem = 0x41});
    addPciFunction("00:00.3", {.vendor = 0x1D6E, .device = 5, .subVendor = 0x1D6E, .subsystem = 1});
    EXPECT_THAT(describeAll(XmlObject(hwxGetPCISummary())),
                IsSupersetOf({
                    "name=pciSummary|caption=[PCI Summary]",
                    "name=pciDevice0000|caption=[PCI Device]|refnum=0",
                    "name=pciDevice0001|caption=Card|refnum=1",
                    "name=pciDevice0002|caption=PCI Master/Slave Test Board (66Mhz)|refnum=2",
                    "name=pciDevice0003|caption=PCI-X Initiator Target Test Board (133 Mhz) |refnum=3",
                    "bus|[Bus]|0|techDetail=1",
                    "subVendorID|Sub Vendor ID|[Not applicable]",
                    "BAR3|[Base Address Register] 3|00000000|techDetail=1",
                    "bist|Built-In Self Test|[No]|techDetail=1",
                    "devselTiming|Device Select (DEVSEL#) Timing|[Fast]|techDetail=1",
                    "cacheLine|Cache Line Size|0 [Bytes]|techDetail=1",
                    "interruptPin|[Interrupt Pin]|00h|techDetail=1",
                    "slotNumber|[Slot Number]|0",
                    "techDetail=1|name=configSpace|caption=[Configuration Space]",
                }));
}

TEST_F(PciSummary, ThePrimaryDeviceIsTheTopmostConfiguredBridgeOfTheSameDomain)
{
    RUN_IN_OWN_PROCESS();
    // A bridge whose secondary bus is 0 or its own bus is passed over, as here and at 02:00.0 and
    // 05:00.0. From 02:07.0 the way leads over 01:05.0 to 00:1c.4, above which there is no bridge,
    // hence 0, 28, 4. The function with the same address in domain 1 finds no bridge at all.
    addPciFunction("00:01.0", kSomeCard).bridgeTo(0, 0);
    addPciFunction("00:1c.4", kSomeCard).bridgeTo(1, 2);
    addPciFunction("01:05.0", kSomeCard).bridgeTo(2, 2);
    addPciFunction("02:00.0", kSomeCard).bridgeTo(0, 2); // It would close a ring.
    addPciFunction("02:07.0", kSomeCard);
    addPciFunction("05:00.0", kSomeCard).bridgeTo(5, 5);
    addPciFunction("05:01.0", kSomeCard);
    addPciFunction("0001:02:07.0", kSomeCard);
    EXPECT_THAT(valuesOf(kPrimaryDevice), ElementsAre("||", "||", "0|28|4", "0|28|4", "0|28|4", "||", "||", "||"));
}

TEST_F(PciSummary, Records255BridgesAndClimbs100)
{
    RUN_IN_OWN_PROCESS();
    // A chain from bus 0 to bus 254 and a second bridge on bus 0 fill the table. None of them gets an element.
    for (int bus = 0; bus < 254; ++bus)
        addPciFunction(strprintf("%02x:00.0", bus)).bridgeTo(bus + 1, 255);
    addPciFunction("00:01.0").bridgeTo(1, 1);
    // As the 256th bridge this one finds no room, so ff:01.0 has no primary device.
    addPciFunction("fe:00.0").bridgeTo(255, 255);
    for (const char* address : {"64:01.0", "65:01.0", "fe:01.0", "ff:01.0"})
        addPciFunction(address, kSomeCard);
    // Bus 64h is 100 bridges away from bus 0 and still gets there. Bus 65h would need 101 and
    // stops at the bridge on bus 1, and from FEh, or 254, the hundredth bridge is the one on bus
    // 154. Of the two bridges to bus 1 the first, 00:00.0, answers.
    EXPECT_THAT(valuesOf(kPrimaryDevice), ElementsAre("0|0|0", "1|0|0", "154|0|0", "||"));
}

TEST_F(PciSummary, ReadsABoardFileOnceForAllFunctions)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("pciboards.xml",
                           "<SSBoardList><PCI><dev id='1ABC00D2'><name>Card</name></dev></PCI></SSBoardList>");
    // This runs between the names of the two functions.
    theMachine().installProgram("./pcislotnumber", [](const Lines&) {
        std::filesystem::remove("pciboards.xml");
        return vex::machine::ProgramResult{1, ""};
    });
    addPciFunction("00:00.0", kSomeCard);
    addPciFunction("00:00.1", kSomeCard);
    EXPECT_THAT(describeAll(XmlObject(hwxGetPCISummary())), Contains("name=pciDevice0001|caption=Card|refnum=1"));
    // Without this check the test could pass although the program had not run and the file had
    // been there all along.
    EXPECT_FALSE(theMachine().hasFile("pciboards.xml"));
}

TEST_F(PciSummary, AStoredOneReadsBackWhateverBytesAVendorNameHolds)
{
    RUN_IN_OWN_PROCESS();
    // The name starts at the sixth character, hence its leading blank, and ends before the byte
    // 01, which XML 1.0 cannot hold. The "&amp;" is plain text here, so it survives the reading
    // back only if its ampersand is escaped when it is stored.
    theMachine().writeFile("pcivendors.txt", "1ABC  <\"Caf\xE9\">\t&amp;\r'Sons'\x01 cut\n");
    addPciFunction("00:00.0", kSomeCard);
    const std::string built = hwxGetPCISummary();
    EXPECT_EQ(hwxGetPCISummary(), built);
    EXPECT_THAT(valuesOf({"vendorName"}), ElementsAre(" <\"Caf\xE9\">\t&amp;\r'Sons'"));
}

TEST_F(PciSummary, IsStoredPrivatelyAndThenNeverRefreshed)
{
    RUN_IN_OWN_PROCESS();
    addPciFunction("00:00.0", kSomeCard);
    const std::string built = hwxGetPCISummary();
    EXPECT_EQ(theMachine().readFile("pcisummary.xml"), built);
    EXPECT_EQ(std::filesystem::status("pcisummary.xml").permissions(), std::filesystem::perms(0600));

    theMachine().writeFile("pcivendors.txt", "1ABC Alder\n");
    // The empty trace and the absence of Alder show that a stored summary is returned without
    // asking the machine again.
    EXPECT_THAT(theMachine().traceOf([&] { EXPECT_EQ(hwxGetPCISummary(), built); }), IsEmpty());

    theMachine().writeFile("pcisummary.xml", "<other   a='1' />");
    // The stored text is parsed and written out anew, which shows in the changed blanks and
    // quotes. Its root is not checked.
    EXPECT_THAT(hwxGetPCISummary(), HasSubstr("<other a=\"1\""));
    theMachine().writeFile("pcisummary.xml", "<structure><property></structure>");
    EXPECT_THAT(hwxGetPCISummary, ThrowsMessage<std::runtime_error>(StartsWith("XML Parsing Error")));

    std::filesystem::remove("pcisummary.xml");
    // Alder can appear now because the first build found no vendor file, and an empty list is not
    // kept.
    EXPECT_THAT(valuesOf({"vendorName"}), ElementsAre("Alder"));
}

TEST_F(PciSummary, IsBuiltAgainWhenTheStoredOneHoldsNothing)
{
    RUN_IN_OWN_PROCESS();
    addPciFunction("00:00.0", kSomeCard);
    const std::string built = hwxGetPCISummary();
    for (const char* useless : {"", " \n"}) {
        theMachine().writeFile("pcisummary.xml", useless);
        EXPECT_EQ(hwxGetPCISummary(), built);
        EXPECT_EQ(theMachine().readFile("pcisummary.xml"), built);
    }

    std::filesystem::remove("pcisummary.xml");
    // The directory that the link points into does not exist, so the summary can be neither read
    // nor stored, and the caller must get it all the same.
    std::filesystem::create_symlink("nowhere/to/open", "pcisummary.xml");
    EXPECT_EQ(hwxGetPCISummary(), built);
}

TEST_F(PciSummary, AFullDiskLeavesNoHalfDocumentBehind)
{
    RUN_IN_OWN_PROCESS();
    addPciFunction("00:00.0", kSomeCard);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error and does not end the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The hard limit stays as it was, so that the soft one can be raised again afterwards without
    // privileges.
    const rlimit tight{1000, usual.rlim_max};

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string built = hwxGetPCISummary();
    setrlimit(RLIMIT_FSIZE, &usual);
    // Had the document been left cut off at 1000 bytes, this call would read it and throw.
    EXPECT_EQ(hwxGetPCISummary(), built);
}

TEST_F(PciSummary, StoresNothingWithoutFunctionsOrAfterAFailure)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_THAT(describeAll(XmlObject(hwxGetPCISummary())), ElementsAre("name=pciSummary|caption=PCI Summary"));
    EXPECT_FALSE(theMachine().hasFile("pcisummary.xml"));

    addPciFunction("00:00.0", kSomeCard);
    // Five bytes take the place of the 64 that are needed. The failure at 00:01.0 must also keep
    // the finished part for 00:00.0 from being stored.
    theMachine().writeFile(addPciFunction("00:01.0").configPath(), "short");
    EXPECT_THAT(hwxGetPCISummary, ThrowsMessage<std::runtime_error>(HasSubstr("Unable to read 64-byte")));
    EXPECT_FALSE(theMachine().hasFile("pcisummary.xml"));

    addPciFunction("00:01.0", kSomeCard);
    EXPECT_THAT(valuesOf({"device"}), ElementsAre("0", "1"));
}

TEST_F(PciSummary, TwoProcessesThatAskAtOnceGetTheSameWholeDocument)
{
    RUN_IN_OWN_PROCESS();
    for (int device = 0; device < 32; ++device)
        addPciFunction(strprintf("00:%02x.0", device), kSomeCard);

    // Each process would put its own slot number into a summary that it built.
    int slot = 1;
    // The handler reads slot by reference, and after the fork each process has its own copy, 1 or
    // 2. If both built a summary, their slotNumber rows would differ.
    theMachine().installProgram("./pcislotnumber", [&](const Lines&) { return vex::machine::ProgramResult{slot, ""}; });
    const pid_t child = fork();
    if (child == 0) {
        slot = 2;
        theMachine().writeFile("of-the-child", hwxGetPCISummary());
        // Leaves at once, so that the child does not return into the test framework and go on with
        // the parent's work.
        _exit(0);
    }
    const std::string ours = hwxGetPCISummary();
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    EXPECT_EQ(XmlObject(ours).GetObjects().size(), 32U);
    EXPECT_TRUE(theMachine().readFile("of-the-child") == ours);
}

} // namespace
