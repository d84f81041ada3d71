/*
 * Checks the lookups of PCI vendor names, device names, override tags and log flags in
 * pcivendors.txt, pciboards.xml and allboards.xml. The tests write those files to the machine and
 * then ask, mostly through small helpers. Vendor names are kept once a file has yielded some, so
 * their tests run in a process of their own, whereas the board tests rewrite a file and see the
 * change with the next call.
 */
#include "vm/lhw/PciNames.h"
#include "tests/machine/TestBed.h"

using namespace testing;
using namespace vex::test;

namespace {

std::string vendorName(unsigned short id)
{
    // No file contains this text, so it tells whether the name was written, which must happen
    // exactly when the call returns true.
    std::string name = "untouched";
    const bool found = GetPCIVendorName(id, name);
    EXPECT_EQ(found, name != "untouched");
    return name;
}

std::string deviceName()
{
    std::string name = "untouched";
    const bool found = hwxGetPCIDeviceName(name, 0x1ABC, 0x00D2, 0x0E34, 0x00F5);
    EXPECT_EQ(found, name != "untouched");
    return name;
}

std::string board(const std::string& id, const std::string& name)
{
    return "<dev id='" + id + "'><name>" + name + "</name></dev>";
}

void writeBoards(const std::string& path, const std::string& entries, const std::string& root = "SSBoardList")
{
    theMachine().writeFile(path, "<" + root + "><PCI>" + entries + "</PCI></" + root + ">");
}

TEST(PciVendorNames, AreCutFromTheLinesThatBeginWithANumber)
{
    RUN_IN_OWN_PROCESS();
    const std::string longName(1018, 'x');
    // A name starts at the sixth character, wherever the number ends: "0x1234 Birch" leaves "4
    // Birch". The number is hex and keeps its low 16 bits, so 72000 is found as 2000h. The long
    // line is read in pieces of at most 1023 characters, here 5 and 1018, which makes 3001 the
    // start of a new entry.
    theMachine().writeFile("pcivendors.txt", "# vendors\n\n"
                                             "0001 Alder Works \t\r\n"
                                             "10DE\n"
                                             "0x1234 Birch\n"
                                             "72000 Cedar\n"
                                             "3000:" +
                                                 longName +
                                                 "3001 Rest of the line\n"
                                                 "fffe Caf\xC3\xA9");
    EXPECT_EQ(vendorName(0x0001), "Alder Works");
    EXPECT_EQ(vendorName(0x10DE), "");
    EXPECT_EQ(vendorName(0x1234), "4 Birch");
    EXPECT_EQ(vendorName(0x2000), " Cedar");
    EXPECT_EQ(vendorName(0x3000), longName);
    EXPECT_EQ(vendorName(0x3001), "Rest of the line");
    EXPECT_EQ(vendorName(0xFFFE), "Caf\xC3\xA9");
    for (const unsigned short unknown : {0x0000, 0x2001, 0xFFFF})
        EXPECT_EQ(vendorName(unknown), "untouched");
}

TEST(PciVendorNames, AreReadUntilThereAreSomeAndThenKeptInTheOrderOfTheFile)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_EQ(debugOutputOf([] { EXPECT_EQ(vendorName(2), "untouched"); }), "unable to open ./pcivendors.txt\n");
    theMachine().writeFile("pcivendors.txt", bytesOf("ff fe 00 0a 00"));
    EXPECT_EQ(vendorName(2), "untouched");

    // The entries keep this order, but the search counts on ascending ids: 0009 stands before 0002
    // and is missed.
    theMachine().writeFile("pcivendors.txt", "0009 Misplaced\n0002 Birch\n0003 Cedar\n");
    EXPECT_EQ(vendorName(2), "Birch");
    EXPECT_EQ(vendorName(9), "untouched");

    theMachine().writeFile("pcivendors.txt", "0002 Renamed\n");
    EXPECT_EQ(vendorName(2), "Birch");
}

TEST(PciDeviceNames, ComeFromTheBestEntryOfTheFilesAsTheyAreNow)
{
    // From the weakest to the strongest. Each is appended behind the weaker ones.
    const std::pair<std::string, std::string> entries[] = {
        {"pciboards.xml", "1ABC00D200000000"}, {"allboards.xml", "1ABC00D200000000"},
        {"pciboards.xml", "1ABC00D2"},         {"pciboards.xml", "1abc00d20e3400f5"},
        {"allboards.xml", "1abc00D2"},         {"allboards.xml", "1ABC00D20E3400F5"},
    };
    EXPECT_EQ(deviceName(), "untouched");

    std::map<std::string, std::string> files;
    for (const auto& [file, id] : entries) {
        // Appending leaves the weaker entries in front, so the new one wins by rank and not by
        // position. Even the short id in allboards.xml beats a full match in pciboards.xml, and
        // ids match in upper or lower case.
        writeBoards(file, files[file] += board(id, file + id));
        EXPECT_EQ(deviceName(), file + id);
    }
}

TEST(PciDeviceNames, PreferTheSystemDirectoryUnlessItsFileHasAForeignRoot)
{
    writeBoards("pciboards.xml", board("1ABC00D2", "local"), "Other");
    // A foreign root is accepted in the local file, whereas in the system directory it sends the
    // search on to the local file.
    EXPECT_EQ(deviceName(), "local");
    writeBoards("/vantor/utils/pciboards.xml", board("1ABC00D2", "system"));
    EXPECT_EQ(deviceName(), "system");
    writeBoards("/vantor/utils/pciboards.xml", board("1ABC00D2", "system"), "Other");
    EXPECT_EQ(deviceName(), "local");
    std::filesystem::remove("pciboards.xml");
    EXPECT_EQ(deviceName(), "untouched");
}

TEST(PciDeviceNames, AMalformedFileThrowsOnceItIsNeeded)
{
    theMachine().writeFile("pciboards.xml", "<SSBoardList><PCI></SSBoardList>");
    EXPECT_THAT(deviceName, ThrowsMessage<std::runtime_error>(StartsWith("XML Parsing Error")));
    writeBoards("allboards.xml", board("1ABC00D2", "sound"));
    // The match in allboards.xml is found first, so the malformed file is no longer parsed.
    EXPECT_EQ(deviceName(), "sound");
}

TEST(PciOverrideTags, AreTheFirstTextThatIsNotEmpty)
{
    // The full id is asked first and then the short one, and an empty text, like that of speed,
    // passes the question on. Of two entries with the same id the first alone is asked, so driver
    // goes past "shadowed" to pciboards.xml.
    writeBoards("allboards.xml", "<dev id='0001000200030004' rev='B'><speed/><ports>4</ports></dev></PCI><PCI>"
                                 "<dev id='00010002'><speed>10</speed><ports>2</ports></dev>"
                                 "<dev id='00010002'><driver>shadowed</driver></dev>");
    writeBoards("pciboards.xml", "<dev id='00010002'><driver>quill</driver></dev>");

    const std::pair<const char*, std::string> cases[] = {{"ports", "4"},      {"speed", "10"}, {"@rev", "B"},
                                                         {"driver", "quill"}, {"colour", ""},  {"", ""}};
    for (const auto& [tag, expected] : cases) {
        // A tag that is not found must clear the old value.
        std::string value = "stale";
        EXPECT_EQ(hwxFindPCIOverrideTagValue(tag, value, 1, 2, 3, 4), !expected.empty()) << tag;
        EXPECT_EQ(value, expected);
    }
}

TEST(PciNamesFromAllBoards, NeedTheExactIdInTheRightSectionUnderTheRightRoot)
{
    const auto nameOf = [](unsigned short device, unsigned short subVendor, unsigned short subsystem) {
        std::string name = "untouched";
        const bool found = GetPCIDeviceNameFromXmlFile(0xABCD, device, subVendor, subsystem, name);
        EXPECT_EQ(found, name != "untouched");
        return name;
    };
    // The lookup takes all sixteen digits, in upper case, to the first PCI section, where an entry
    // without a name element is passed over and an empty name counts as found. When both subsystem
    // numbers are 0, it takes eight digits to the Controllers section instead, so ABCD0004, which
    // stands under PCI, is not found.
    const std::string entries = "<dev id='ABCD000100000007'/>" + board("ABCD000100000007", "long") +
                                board("ABCD000200070000", "") + board("abcd000300070007", "lower") +
                                board("ABCD0004", "short") + "</PCI><Controllers>" + board("ABCD0001", "controller") +
                                "</Controllers><PCI>" + board("ABCD000500070007", "second section");
    writeBoards("allboards.xml", entries);
    EXPECT_EQ(nameOf(1, 0, 7), "long");
    EXPECT_EQ(nameOf(1, 0, 0), "controller");
    EXPECT_EQ(nameOf(2, 7, 0), "");
    EXPECT_EQ(nameOf(3, 7, 7), "untouched");
    EXPECT_EQ(nameOf(4, 0, 0), "untouched");
    EXPECT_EQ(nameOf(5, 7, 7), "untouched");

    writeBoards("allboards.xml", entries, "Other");
    EXPECT_EQ(nameOf(1, 0, 7), "untouched");
}

TEST(PciLogSupport, GivesTheLowByteOfEachFlagOfTheFirstExactEntry)
{
    const auto flagsOf = [](unsigned id) {
        std::vector<unsigned char> flags(3, 99);
        const bool found = hwxGetMnPLogSupport(id, &flags[0], &flags[1], &flags[2]);
        EXPECT_EQ(found, flags[0] != 99);
        return flags;
    };
    writeBoards("pciboards.xml",
                "<dev id='00A10001'><PredictiveFailureErrorsSupport>300</PredictiveFailureErrorsSupport>"
                "<FormatErrorsSupport>yes</FormatErrorsSupport>"
                "<HardwareErrorsSupport>1</HardwareErrorsSupport></dev>"
                "<dev id='00A10002'/><dev id='00A10002'><FormatErrorsSupport>1</FormatErrorsSupport></dev>"
                "<dev id='00a10003'/>"
                "<dev id='00A10004'><FormatErrorsSupport>2</FormatErrorsSupport></dev>");
    // The order is hardware, format, predictive failure. The low byte of 300 is 300 - 256 = 44,
    // "yes" counts as 0, and the second entry for 00A10002 is not read.
    EXPECT_THAT(flagsOf(0xA10001), ElementsAre(1, 0, 44));
    EXPECT_THAT(flagsOf(0xA10002), ElementsAre(0, 0, 0));
    EXPECT_THAT(flagsOf(0xA10003), ElementsAre(99, 99, 99));
    EXPECT_THAT(flagsOf(0xA10004), ElementsAre(0, 2, 0));
    EXPECT_TRUE(hwxGetMnPLogSupport(0xA10001, nullptr, nullptr, nullptr));
}

} // namespace
