/*
 * Checks the way from the search for the entry point, through the walk over the structures, to the
 * finished XML. Tests of the whole way write a table into the physical memory of the simulated
 * machine and call hwxGetSmbiosInfo(); tests of the walk hand bytes straight to
 * PrintSmbiosTables() through walk(). The tests share theMachine(), the image held by ROMBuffer
 * and the globals with the SMBIOS version. Tests that install a catalogue or leave a ROM image
 * behind run in a process of their own.
 */
#include "vm/lhw/Smbios.h"

#include "tests/vm/lhw/SmbiosDecoding.h"
#include "vm/lhw/RomBuffer.h"
#include "vm/lhw/SmbiosDecoders.h"

using namespace std::string_literals;
using namespace testing;
using namespace vex::test;

namespace {

// The start tag is left open, so that a test can add "/>" for an empty element or ">" and its
// content.
const std::string kTopElement =
    R"(<structure name="SMBIOS" caption="SMBIOS Information" description="System Management BIOS (or SMBIOS) reports )"
    R"(various computer system attributes" techDetail="1")";

SmbiosTable twoStructures()
{
    // The table is 35 bytes long: 4 and two zeros for the first structure, then 22, six for the
    // string with its zero and one closing zero. The tests on table addresses rely on that sum.
    return {2, 7, {SmbiosStructure(31, 4, 0x1F00), SmbiosStructure(13, 0x16, 0x0D00).byte(4, 3).string(0x15, "en|US")}};
}

std::vector<std::string> typesIn(const XmlObject& report)
{
    // Looks at the direct children alone. A structure left out of the report, or replaced by an
    // error, is missing from the list.
    std::vector<std::string> types;
    for (const XmlObject* structure : report.FindObjects("structure"))
        types.push_back(structure->GetAttributeValue("type"));
    return types;
}

std::vector<std::string> reportedTypes()
{
    return typesIn(XmlObject(hwxGetSmbiosInfo()));
}

// The walk over a table that fills its allocation.
XmlObject walk(const std::string& bytes, std::uint16_t count = 0xFFFF)
{
    // The vector has exactly the size of the table, so a read past the end leaves the allocation,
    // where a memory checker can notice it.
    std::vector<unsigned char> table(bytes.begin(), bytes.end());
    // Only length and count are filled in; signature, checksums and version stay zero, because the
    // walk is called without the search. The default count of 0xFFFF leaves it to the length to
    // end the walk.
    _SMBIOS entryPoint{};
    entryPoint.tableLength = static_cast<std::uint16_t>(table.size());
    entryPoint.structureCount = count;
    XmlObject report("<report/>");
    PrintSmbiosTables(&entryPoint, table.data(), report);
    return report;
}

TEST(SmbiosReader, ReportsTheEntryPointAndThenTheStructures)
{
    // At an odd address, with wrong checksums, and ahead of a second entry point.
    twoStructures().install(0xF2000);
    // The count bytes 0201 claim 258 structures, but the table length of 0x23, or 35, ends the
    // walk after two. The address 00200f00 is 0xF2000, reported as 991232. The place of the second
    // signature inside the entry point holds zeros, and the entry point is accepted all the same.
    theMachine().writePhysicalMemory(0xF0013, "_SM_" + bytesOf("a7 1e 02 04 0301 09 0000000000 0000000000 00") +
                                                  bytesOf("2300 00200f00 0201 00"));

    EXPECT_EQ(hwxGetSmbiosInfo(), kTopElement + R"(>
  <property name="checksum" caption="Checksum" value="167" raw="Not available"/>
  <property name="entryPointLength" caption="Entry Point Length" value="30" raw="Not available"/>
  <property name="majorVersion" caption="Major Version" value="2" raw="Not available"/>
  <property name="minorVersion" caption="Minor Version" value="4" raw="Not available"/>
  <property name="maxStructureSize" caption="Max Structure Size" value="259" raw="Not available"/>
  <property name="entryPointRev" caption="Entry Point Revision" value="9" raw="Not available"/>
  <property name="structTableLen" caption="Structure Table Length" value="35" raw="Not available"/>
  <property name="structTableAddr" caption="Structure Table Address" value="991232" raw="Not available"/>
  <property name="structCount" caption="Structure Count" value="258" raw="Not available"/>
  <structure refnum="1F00" name="bootIntegrityServices1F00" type="31" caption="Boot Integrity Services - Type 31" handle="1F00h"/>
  <structure refnum="0D00" name="biosLanguage0D00" type="13" caption="BIOS Language Information - Type 13" handle="0D00h">
    <property name="installableLanguages" caption="Installable Languages" value="3" raw="Not available"/>
    <property name="currentLanguage" caption="Current Language" value="en|US" raw="Not available"/>
  </structure>
</structure>
)");
    // The version comes from the entry point that was used, 2.4, and not from the 2.7 of the one
    // behind it.
    EXPECT_EQ(SmbiosMajorVersion, 2);
    EXPECT_EQ(SmbiosMinorVersion, 4);
    // The copy in a file belongs to debugging and must not appear in a normal run.
    EXPECT_FALSE(theMachine().hasFile("smbios.xml"));
}

TEST(SmbiosReader, GivesACallersElementTheSameContentAsTheText)
{
    // Texts that are escaped, cut or blank; an error ahead of its structure; elements inside a structure; a structure
    // without properties; and a dump.
    const SmbiosTable table{2,
                            7,
                            {
                                SmbiosStructure(5, 4),
                                SmbiosStructure(0, 0x14),
                                SmbiosStructure(1, 0x08)
                                    .string(0x04, "Firmware & Co <\"A\">")
                                    .string(0x05, "x\x01y")
                                    .string(0x06, "   ")
                                    .string(0x07, "ABCDEFGHIJ\xFF"
                                                  "cut"),
                                SmbiosStructure(10, 0x08).bytes(0x04, "\x88\x01\x83\x00"),
                                SmbiosStructure(17, 0x15).word(0x04, 0x1000).string(0x10, "DIMM 1"),
                                SmbiosStructure(31, 4),
                                SmbiosStructure(127, 4),
                            }};
    table.install();
    const std::string text = hwxGetSmbiosInfo();

    XmlObject whole(kTopElement + "/>");
    // Copied while still empty, so that both ways of filling an element start from the same state.
    XmlObject fromEntryPoint = whole;
    GetSmbiosInfo(whole);
    // PrintSmbios() gets the entry point handed to it, while GetSmbiosInfo() searches for it; both
    // must arrive at the same text.
    PrintSmbios(ROMBuffer::GetCachedPointerFromPhysicalAddress(table.kEntryPointAddress), fromEntryPoint);
    // Type 5 is missing: cut down to its header, it gives no structure element. The table has
    // seven structures, the list six.
    EXPECT_THAT(typesIn(whole), ElementsAre("0", "1", "10", "17", "31", "127"));
    EXPECT_THAT(text, HasSubstr(R"(value="Firmware &amp; Co &lt;&quot;A&quot;&gt;")"));
    // A control character ends the text: of x, 0x01 and y only the x is left.
    EXPECT_THAT(text, HasSubstr(R"(<property name="productName" caption="Product Name" value="x" raw)"));
    // Byte 0xFF ends a text as well. The literal in the table is split behind it, since the hex
    // escape would otherwise take in the c of "cut" as a further digit.
    EXPECT_THAT(text, HasSubstr(R"(value="ABCDEFGHIJ" raw)"));
    EXPECT_THAT(text, HasSubstr("error"));
    EXPECT_EQ(whole.GetXmlString(), text);
    EXPECT_EQ(fromEntryPoint.GetXmlString(), text);
}

TEST(SmbiosReader, CopiesOnlyATableThatIsNotWhollyInTheFirmwareArea)
{
    // The 35 bytes at 0x100000 - 35 end with the last byte of the firmware area; one address
    // higher, a byte sticks out. Likewise 0xF0000 is the lowest address inside and 0xEFFFF has one
    // byte below it.
    const std::pair<std::uint32_t, int> addressesAndCopies[] = {
        {0x100000 - 35, 1}, {0x100000 - 34, 2}, {0xF0000, 1}, {0xEFFFF, 2}, {0xBF7FE000, 2},
    };
    for (const auto& [address, copies] : addressesAndCopies) {
        SCOPED_TRACE(address);
        twoStructures().install(address);
        const auto trace = traceOf([] { EXPECT_THAT(reportedTypes(), ElementsAre("31", "13")); });
        // The firmware area costs one opening of /dev/mem, and a table that is not wholly in it
        // costs a second.
        EXPECT_THAT(trace, Contains("open /dev/mem ro").Times(copies));
    }
}

TEST(SmbiosReader, ReportsTheEntryPointAloneWhenItsTableCannotBeRead)
{
    twoStructures().install(0x200000);
    // The table lies outside the firmware area, so the entry point can still be read when its
    // first byte is forbidden.
    theMachine().forbidPhysicalMemory(0x200000, 1);
    const XmlObject report(hwxGetSmbiosInfo());
    // The nine objects are the properties of the entry point. Its count of 2 is reported though no
    // structure follows.
    EXPECT_THAT(report.GetObjects(), SizeIs(9));
    EXPECT_EQ(report.GetProperty("structCount"), "2");
}

TEST(SmbiosReader, AnswersTheBareTopElementWithoutAnEntryPoint)
{
    const auto expectBareReport = [] { EXPECT_EQ(hwxGetSmbiosInfo(), kTopElement + "/>\n"); };
    const char* const notFound = "ROMBuffer SearchForSignature ('_SM_') ... no signature found!\n";

    // The last place where an entry point fits, and what a request has read is not used again.
    theMachine().writePhysicalMemory(0x100000 - 31, SmbiosTable{3, 1, {}}.entryPoint(0xF0000));
    // An entry point takes 31 bytes, so this one ends with the last byte below 0x100000.
    EXPECT_EQ(XmlObject(hwxGetSmbiosInfo()).GetProperty("majorVersion"), "3");
    // The dot moves the signature up by one byte, which leaves 30 bytes for an entry point that
    // needs 31. The finding of the previous request must not be used in its place.
    theMachine().writePhysicalMemory(0x100000 - 31, "._SM_");
    EXPECT_EQ(debugOutputOf(expectBareReport), notFound);
    // The five-character signature _SM3_ is not taken for _SM_.
    theMachine().writePhysicalMemory(0x100000 - 31, "._SM3_");
    EXPECT_EQ(debugOutputOf(expectBareReport), notFound);
    // Still the 1 of the version 3.1 read above: requests that find no entry point leave the
    // version globals as they were.
    EXPECT_EQ(SmbiosMinorVersion, 1);

    // From here on an entry point is present, so the bare report can only come from memory that
    // cannot be read.
    twoStructures().install();
    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    expectBareReport();
    // Full rights have to be back before the next step, or the refusal would come from the
    // privilege again and not from the forbidden page.
    theMachine().setPrivilege(SimulatedMachine::Privilege::Root);
    theMachine().forbidPhysicalMemory(0xFF000, 1);
    EXPECT_THAT(debugOutputOf(expectBareReport), EndsWith("ROMBuffer CopyPhysicalMemory failed.\n"));
}

TEST(SmbiosReader, KeepsACopyOfTheReportWhileDebugging)
{
    twoStructures().install();
    // The old file is longer than the report, so leftovers would show if it were not cut to the
    // new length.
    theMachine().writeFile("smbios.xml", std::string(10000, 'x'));
    std::string report;
    // debugOutputOf() returns the debug text, so the report leaves the lambda through the captured
    // variable.
    EXPECT_EQ(debugOutputOf([&] { report = hwxGetSmbiosInfo(); }), "  PrintSmbios() \n");
    EXPECT_EQ(theMachine().readFile("smbios.xml"), report + '\n');
}

TEST(SmbiosReader, TranslatesCaptionsAndWordsButOfTheNamesOnlyTheFirst)
{
    RUN_IN_OWN_PROCESS();
    // Entries that map to "x" are names and words that must stay as they are; an x in a report
    // shows that one was looked up after all.
    translateWith({{"SMBIOS", "Tabelle"},
                   {"Type", "Typ"},
                   {"System Information", "Gerät"},
                   {"sysInfo", "x"},
                   {"Version", "Stand"},
                   {"version", "x"},
                   {"Not available", "fehlt"},
                   {"PCI PME#", "x"},
                   {"Power Switch", "Schalter"},
                   {"Undetermined", "offen"},
                   {"Pentium", "x"},
                   {"Unknown", "unbekannt"},
                   {"Maximum Error in Watt-hour Data", "x"},
                   {"cpuidStdLv1eax", "x"}});

    // No table is installed, so this is the bare top element, and its name is the one name that is
    // translated.
    EXPECT_EQ(XmlObject(hwxGetSmbiosInfo()).GetAttributeValue("name"), "Tabelle");
    // The raw column is usually left out when it reads Not available. Translated to "fehlt" it no
    // longer matches that text and appears.
    EXPECT_THAT(decoded(SmbiosStructure(1, 0x19).byte(0x18, 6)),
                AllOf(StartsWith("\nsysInfo0000 | Gerät - Typ 1\n"), HasSubstr("\nversion | Stand | fehlt | fehlt\n"),
                      HasSubstr("| Schalter |")));
    // Wake-up type 7 keeps its wording although the catalogue has an entry for it, unlike type 6
    // just above.
    EXPECT_EQ(valueOf(SmbiosStructure(1, 0x19).byte(0x18, 7), "wakeType"), "PCI PME# | fehlt");
    EXPECT_EQ(valueOf(SmbiosStructure(32, 0x0B).byte(0x0A, 128), "BootStatus"), "offen | 128");
    // ProcessorFamily() itself returns the translated word, but for some families only: 0x02 is
    // looked up and 0x0B is not.
    EXPECT_EQ(ProcessorFamily(0x0B) + ProcessorFamily(0x02), "Pentiumunbekannt");
    // With nothing but a header, these structures report their missing fields, whose captions must
    // not be looked up either.
    EXPECT_THAT(decoded(SmbiosStructure(4, 4)) + decoded(SmbiosStructure(22, 4)), Not(HasSubstr("| x |")));
}

TEST(SmbiosReader, TranslatesTheWordsOfValuesButForAFew)
{
    RUN_IN_OWN_PROCESS();
    const std::vector<std::string> translated = {"Yes",
                                                 "No",
                                                 "Unknown",
                                                 "Other",
                                                 "Enabled",
                                                 "Disabled",
                                                 "Reserved",
                                                 "Server",
                                                 "Unspecified",
                                                 "Unavailable",
                                                 "Not Used",
                                                 "Not Installed",
                                                 "Not Supported",
                                                 "Mbytes",
                                                 "Kilobytes",
                                                 "nanoseconds",
                                                 "System Board",
                                                 "UUID Not Present",
                                                 "Reserved LCD type",
                                                 "No Information Available",
                                                 "Configurable Voltage",
                                                 "End of Log",
                                                 "Unused Type",
                                                 "OEM Type"};
    // These are in the catalogue too and must still come out unchanged. Case matters: "Not
    // installed" stays, while "Not Installed" above is translated.
    const std::vector<std::string> verbatim = {"true", "false", "5 V", "Not installed", "Not determinable", "8086"};
    std::map<std::string, std::string> catalog;
    // Each word maps to itself in brackets, so one search tells a translated word from an
    // untouched one.
    for (const auto* words : {&translated, &verbatim}) {
        for (const std::string& word : *words)
            catalog[word] = '[' + word + ']';
    }
    translateWith(catalog);

    std::string text;
    // 229 types with six fill bytes each give 1374 reports, collected in one text because no
    // single structure contains all the words.
    for (int type = 0; type <= 228; ++type) {
        for (const char fill : bytesOf("00 01 03 7d 80 ff")) {
            auto structure = SmbiosStructure(static_cast<std::uint8_t>(type), 0x1B).bytes(4, std::string(0x17, fill));
            if (type == 15)
                structure.bytes(0x15, bytesOf("01 02")); // one descriptor that fits
            text += reportOf(structure, {3, 0}).GetXmlString();
        }
    }
    for (const std::string& word : translated) {
        // The translation may stand anywhere in the text, but the plain word must not be a whole
        // value. Comparing positions keeps the very long text out of a failure message.
        EXPECT_TRUE(text.find('[' + word + ']') != std::string::npos) << word;
        EXPECT_TRUE(text.find("value=\"" + word + '"') == std::string::npos) << word;
    }
    for (const std::string& word : verbatim)
        EXPECT_TRUE(text.find("value=\"" + word + '"') != std::string::npos) << word;
}

TEST(SmbiosReader, WalksATableFromAFileForTests)
{
    // One report serves all three calls, so the size of 2 at the end also shows that the missing
    // and the empty file added nothing.
    XmlObject report("<report/>");
    const auto printed = [&] {
        internal::CaptureStdout();
        GetSmbiosInfoFromBinaryFile(report);
        return internal::GetCapturedStdout();
    };
    const std::string stars(65, '*');
    const std::string warning = '\n' + stars + R"(

WARNING! THIS PROGRAM HAS BEEN COMPILED WITH NON-PRODUCTION CODE!

SMBIOS INFORMATION WILL BE MISSING OR INCORRECTLY REPORTED!

FUNCTION: GetSmbiosInfoFromBinaryFile
FILE: ../../src/vm/lhw/private/smbios

)" + stars + '\n';

    // The warning is printed on each call; the line about the file follows only when it is
    // missing. An empty file counts as a table without structures.
    EXPECT_EQ(printed(), warning + "file smbtables.bin is missing. SMBIOS testing fails!\n");
    theMachine().writeFile("smbtables.bin", "");
    EXPECT_EQ(printed(), warning);
    theMachine().writeFile("smbtables.bin", twoStructures().bytes());
    EXPECT_EQ(printed(), warning);
    EXPECT_THAT(typesIn(report), ElementsAre("31", "13"));
    // The file holds structures without an entry point, so none of the nine entry point properties
    // appear.
    EXPECT_THAT(report.GetObjects(), SizeIs(2));
}

TEST(RomBuffer, HoldsTheImageForAsLongAsItIsReferenced)
{
    // The last step leaves an image behind that other tests in the same process would find.
    RUN_IN_OWN_PROCESS();
    char signature[] = "$PIR";
    theMachine().writePhysicalMemory(0xFFFFB, "$PIR!");
    // Before the first ROMBuffer exists there is no image, so the search finds nothing although
    // the memory holds the signature.
    EXPECT_EQ(ROMBuffer::SearchForSignature(signature), nullptr);
    {
        ROMBuffer rom(0);
        unsigned char* const first = rom.GetCachedPointerFromPhysicalAddress(0xF0000);
        // The buffer exists from construction on but is zero until CopyPhysicalMemory() fills it;
        // the memory already has a '!' at this place.
        EXPECT_EQ(first[0xFFFF], 0);
        ASSERT_TRUE(rom.CopyPhysicalMemory());
        // The copy goes into the buffer that was there before, so the earlier pointer still serves
        // as its start: 0xFFFFB - 0xF0000 is 0xFFFB.
        EXPECT_EQ(rom.SearchForSignature(signature) - first, 0xFFFB);
        EXPECT_EQ(*rom.GetCachedPointerFromPhysicalAddress(0xFFFFF), '!');
        // The image covers 0xF0000 to 0xFFFFF; the neighbours on both sides give a null pointer.
        EXPECT_EQ(rom.GetCachedPointerFromPhysicalAddress(0xEFFFF), nullptr);
        EXPECT_EQ(rom.GetCachedPointerFromPhysicalAddress(0x100000), nullptr);

        // The blank pushes the signature into the last four bytes. It was found with one byte
        // behind it and is not found without one.
        theMachine().writePhysicalMemory(0xFFFFB, " $PIR");
        ASSERT_TRUE(rom.CopyPhysicalMemory());
        EXPECT_EQ(rom.SearchForSignature(signature), nullptr);
    }
    EXPECT_EQ(ROMBuffer::GetCachedPointerFromPhysicalAddress(0xF0000), nullptr);
    // The temporary is gone at the end of this statement, but built with 1 it leaves the image in
    // place. The object built with 0 took the image with it.
    ROMBuffer{1};
    EXPECT_NE(ROMBuffer::GetCachedPointerFromPhysicalAddress(0xF0000), nullptr);
}

TEST(SmbiosWalk, EndsAtTheCountOrTheLengthButNotAtTheEndOfTableStructure)
{
    const std::string table =
        SmbiosTable{2, 7, {SmbiosStructure(127, 4), SmbiosStructure(126, 4), SmbiosStructure(31, 4)}}.bytes();
    // Type 127 ends nothing here: the default count lets the length of the table decide, and a
    // count of 2 stops ahead of type 31.
    EXPECT_THAT(typesIn(walk(table)), ElementsAre("127", "126", "31"));
    EXPECT_THAT(typesIn(walk(table, 2)), ElementsAre("127", "126"));
    EXPECT_THAT(typesIn(walk(table, 0)), IsEmpty());
}

TEST(SmbiosWalk, EndsAtALengthBelowThatOfAHeader)
{
    const std::string good = SmbiosStructure(31, 4);
    // Lengths of 0 and 3 are both below the four bytes of a header, so the intact structure behind
    // them is not reached. The s suffix keeps the two zeros, which a plain literal would lose as
    // its terminator.
    for (const char* header : {"82 00 0000", "82 03 0000"})
        EXPECT_THAT(typesIn(walk(good + bytesOf(header) + "\0\0"s + good)), ElementsAre("31"));
}

TEST(SmbiosWalk, ReportsWhatEveryBeginningOfATableHolds)
{
    // The first structure takes 11 bytes: five, then "ab" and "c" with their zeros, and a closing
    // zero. The second has a handle without zero bytes, since a zero there would end its dump
    // early.
    const std::string table = SmbiosTable{2,
                                          7,
                                          {SmbiosStructure(12, 5).byte(4, 2).string("ab").string("c"),
                                           SmbiosStructure(130, 6).word(2, 0x0101).word(4, 0x0101).string("xyz")}}
                                  .bytes();
    // A structure is reported as soon as its formatted area is complete, even without its strings:
    // the first from 5 bytes on, the second from 11 + 6 = 17.
    for (std::size_t size = 0; size <= table.size(); ++size)
        EXPECT_THAT(typesIn(walk(table.substr(0, size))), SizeIs((size >= 5) + (size >= 11 + 6))) << size;

    // Six bytes reach one character into the string "ab", and that part is reported.
    EXPECT_EQ(valueOf(table.substr(0, 6), "sysConfigOptionStrings"), "a");
    // Of "xyz" only two characters are left. The dump still shows two closing zeros, which the cut
    // table does not contain.
    EXPECT_THAT(decoded(table.substr(11, 8)), EndsWith("| 00 00 -- -- -- -- -- -- "));
}

TEST(SmbiosWalk, KeepsEveryDecoderInsideTheFormattedArea)
{
    // What a short structure lacks must not be made up of its strings.
    for (int type = 0; type < 256; ++type) {
        // Every field is zero, so a value that changes once the string is added was read from
        // behind the length.
        for (std::uint8_t length = 4; length < 0x30; ++length) {
            const auto structure = SmbiosStructure(static_cast<std::uint8_t>(type), length);
            const std::string bare = decoded(structure, {3, 0});
            ASSERT_EQ(decoded(SmbiosStructure(structure).string(std::string(40, '\1')), {3, 0}), bare);
            // A dump does not depend on fields of the type, so one length is enough for such a
            // type.
            if (bare.find("SmbiosStructureData") != std::string::npos)
                break;
        }
    }
}

TEST(SmbiosWalk, NumbersStringsFromOneAndDropsTheirTrailingBlanks)
{
    // Five strings are asked for and four are there. The empty first one still uses up a number,
    // leading blanks stay, and a tab is not a trailing blank. The expected text is split to make
    // that tab visible.
    EXPECT_EQ(decoded(SmbiosStructure(12, 5).byte(4, 5).string("").string(" A B  ").string("  ").string("Z\t")), R"(
sysConfigOptions0000 | System Configuration Options - Type 12
sysConfigOptionStrings | System Configuration Option Strings | Not available
sysConfigOptionStrings | System Configuration Option Strings |  A B
sysConfigOptionStrings | System Configuration Option Strings | Not available
sysConfigOptionStrings | System Configuration Option Strings | Z)"
                                                                                                                 "\t"
                                                                                                                 R"(
sysConfigOptionStrings | System Configuration Option Strings | Not available)");
}

TEST(SmbiosWalk, GivesNoStructureTheStringsOfAnEarlierOne)
{
    const auto options = SmbiosStructure(12, 5).byte(4, 2);
    // The strings go onto copies, so that options keeps a count of 2 and no strings. The second
    // structure then lacks one string and the third both.
    const SmbiosTable table{
        2, 7, {SmbiosStructure(options).string("a").string("b"), SmbiosStructure(options).string("c"), options}};
    const XmlObject report = walk(table.bytes());
    std::vector<std::string> values;
    for (const XmlObject* property : report.FindMatchingObjects("structure/property"))
        values.push_back(property->GetAttributeValue("value"));
    EXPECT_THAT(values, ElementsAre("a", "b", "c", "Not available", "Not available", "Not available"));
}

TEST(SmbiosWalk, FindsTheNextStructureAfterMoreStringsThanCanBeNumbered)
{
    // A string number is one byte, so 255 is the highest that can be asked for. The walk must
    // still pass all 300 strings to find the next header.
    SmbiosStructure crowded = SmbiosStructure(13, 0x16).byte(0x15, 255);
    for (int number = 1; number <= 300; ++number)
        crowded.string("string " + std::to_string(number));

    EXPECT_EQ(valueOf(crowded, "currentLanguage"), "string 255");
    EXPECT_THAT(typesIn(walk(SmbiosTable{2, 7, {crowded, SmbiosStructure(31, 4)}}.bytes())), ElementsAre("13", "31"));
}

TEST(SmbiosDump, ShowsEightBytesOnALine)
{
    // The dump includes the header and the two closing zeros, twelve bytes in all, so the second
    // line is filled up with dashes.
    EXPECT_EQ(reportOf(bytesOf("82 0a 4200 01 02 03 04 05 a6 0000")).GetXmlString(), R"(<report>
  <structure refnum="0042" name="SMBSTRUCT0042" type="130" caption="SMBIOS Structure Type 130" handle="0042h">
    <property name="SmbiosStructureData" caption="SMBIOS Structure Data at offset 0x0:" value="82 0A 42 00 01 02 03 04 " description="Raw hex dump of unrecognized SMBIOS entry" raw="Not available"/>
    <property name="SmbiosStructureData" caption="SMBIOS Structure Data at offset 0x8:" value="05 A6 00 00 -- -- -- -- " description="Raw hex dump of unrecognized SMBIOS entry" raw="Not available"/>
  </structure>
</report>
)");
}

TEST(SmbiosDump, EndsWhereAZeroLiesTwoOrThreeBytesBack)
{
    // Beyond the formatted area each further byte is shown only if the bytes two and three places
    // back are not zero. At offset 8 those are 6 and 5, where the first two structures have a
    // zero, so "A" is missing. In the third the zero is at 7: offset 8 is shown and offset 9 is
    // not. In the last one the zero at 15 lets 0x58 through and stops 0x59.
    const std::pair<const char*, const char*> structuresAndLastLines[] = {
        {"82 08 0000 01 00 03 04 4100 00", "0x0: | 82 08 00 00 01 00 03 04 "},
        {"82 08 0000 01 02 00 04 4100 00", "0x0: | 82 08 00 00 01 02 00 04 "},
        {"82 08 0000 01 02 03 00 414200 00", "0x8: | 41 -- -- -- -- -- -- -- "},
        {"82 08 0000 01 02 03 04 41424344454647 00 585900 00", "0x10: | 58 -- -- -- -- -- -- -- "},
    };
    for (const auto& [structure, lastLine] : structuresAndLastLines)
        EXPECT_THAT(decoded(bytesOf(structure)), EndsWith(lastLine));
}

TEST(SmbiosDump, UsesATranslatedFormatOnlyWhenItsConversionsFit)
{
    RUN_IN_OWN_PROCESS();
    // "Typ %d" takes the same argument as the English text and is used. "%s%n" would read a number
    // as a pointer, so the English format has to stand in.
    translateWith({{"SMBIOS Structure Type %d", "Typ %d"}, {"SMBIOS Structure Data at offset 0x%X:", "%s%n"}});
    EXPECT_EQ(decoded(SmbiosStructure(127, 4)), R"(
SMBSTRUCT0000 | Typ 127
SmbiosStructureData | SMBIOS Structure Data at offset 0x0: | 7F 04 00 00 -- -- -- -- )");

    // The second catalogue replaces the first, with the fitting and the unfitting format swapped,
    // so both texts are tested both ways.
    translateWith({{"SMBIOS Structure Type %d", "%s%n"}, {"SMBIOS Structure Data at offset 0x%X:", "ab %X"}});
    EXPECT_THAT(decoded(SmbiosStructure(127, 4)),
                HasSubstr("| SMBIOS Structure Type 127\nSmbiosStructureData | ab 0 |"));
}

} // namespace
