/*
 * Reads an eight-byte scan chain and checks the XML reports made from it. The chain comes word by
 * word from the configuration space of a simulated ASIC, or from a management processor if one
 * with suitable hardware is there. A write of zero rewinds the simulated chain and each read of
 * its word moves it one byte on, so the code under test has to rewind before it starts or repeats
 * a byte. The last test adds a configuration that names single bits as switches.
 */
#include "controllers/ScanChain.h"
#include "core/Translation.h"
#include "tests/controllers/Fixtures.h"
#include "tests/core/Catalogs.h"

#include <filesystem>

using namespace testing;
using namespace vex::test;

namespace {

// The configuration space of the management ASIC, with the chain behind its word 0xB8.
class ChainRegister : public DeviceModel {
public:
    explicit ChainRegister(std::string space) : m_space(std::move(space)) {}

    // A read at 0xB8 gives the current chain byte in the low half and its number in the high half,
    // then moves on. After a rewind the words are 0x0001, 0x0100 and 0x02A5. A ninth read without
    // a rewind makes at() throw.
    ssize_t read(std::span<std::uint8_t> bytes, off_t offset) override
    {
        if (offset == 0xB8) {
            // The old count decides whether this read slips, and the new one stops at zero. With
            // two slips left, two reads are wrong and the third is right.
            const bool slips = std::exchange(slipsLeft, std::max(slipsLeft - 1, 0)) > 0;
            m_space[0xB8] = static_cast<char>(chain.at(m_next));
            // A slip adds 16 to the number but leaves the data byte alone, so byte 0 comes as
            // 0x1001. The position advances in either case.
            m_space[0xB9] = static_cast<char>(m_next++ + (slips ? 16 : 0));
        }
        // The copy stops at the end of the space, so a read across it comes back short.
        return m_space.copy(reinterpret_cast<char*>(bytes.data()), bytes.size(), offset);
    }

    // Accepts nothing but a zero word at 0xB8, which rewinds the chain to its first byte.
    ssize_t write(std::span<const std::uint8_t> bytes, off_t offset) override
    {
        EXPECT_EQ(offset, 0xB8);
        EXPECT_THAT(std::vector(bytes.begin(), bytes.end()), ElementsAre(0, 0));
        m_next = 0;
        return 2;
    }

    std::array<std::uint8_t, 8> chain{0x01, 0x00, 0xA5, 0, 0, 0, 0, 0x80};
    /// That many reads come with a wrong number.
    int slipsLeft = 0;

private:
    std::string m_space;
    unsigned m_next = 0;
};

ChainRegister& addAsic(const std::string& address = "11:14.2", std::uint16_t device = 0x5A02)
{
    // The model takes over the path of an ordinary PCI function and starts from that function's
    // bytes, so the vendor and device numbers can still be read from it.
    const std::string path = addPciFunction(address, {.vendor = 0x1D6E, .device = device}).configPath();
    return theMachine().addDevice<ChainRegister>(path, theMachine().readFile(path));
}

// "name:values " for each byte of a report.
std::string bytesIn(const std::string& report)
{
    const XmlObject root(report);
    std::string bytes;
    for (const XmlObject& byte : root.GetObjects()) {
        bytes += byte.GetAttributeValue("name") + ':';
        // The bits are joined in the order of the report, lowest first, so 0x01 reads 10000000 and
        // 0x80 reads 00000001.
        for (const XmlObject& bit : byte.GetObjects())
            bytes += bit.GetAttributeValue("value");
        bytes += ' ';
    }
    return bytes;
}

TEST(ScanChain, IsReadThroughTheConfigurationSpaceOfTheOldestAsic)
{
    RUN_IN_OWN_PROCESS();
    // This ASIC has the lower address but another device number. None of its 0xFF bytes may appear
    // in the report, so the address does not decide the choice.
    addAsic("01:00.0", 0x5A03).chain.fill(0xFF);
    addAsic();
    const std::string report = hwxGetScanChain();
    EXPECT_EQ(bytesIn(report), "scanChain0:10000000 scanChain1:00000000 scanChain2:10100101 scanChain3:00000000 "
                               "scanChain4:00000000 scanChain5:00000000 scanChain6:00000000 scanChain7:00000001 ");
    EXPECT_THAT(report, AllOf(StartsWith(R"(<structure name="scanChain" caption="Scan Chain Byte" techDetail="1">)"),
                              HasSubstr(R"(<structure name="scanChain2" caption="Scan Chain Byte 2">)"),
                              HasSubstr(R"(<property name="bit7" caption="Bit 7" value="1"/>)")));
    EXPECT_FALSE(theMachine().hasFile("scanchaindebug.txt"));
    // The argument counts reads after the rewind: the third gives number 2 and byte 0xA5. With 0
    // nothing is read and the result is 0.
    EXPECT_EQ(ScanChainData().parseScanChainDeviceXml(3), 0x02A5);
    EXPECT_EQ(ScanChainData().parseScanChainDeviceXml(0), 0);
}

TEST(ScanChain, AByteWithTheWrongNumberIsReadTwiceMore)
{
    RUN_IN_OWN_PROCESS();
    ChainRegister& asic = addAsic();
    // Three slips spoil the first read and both repetitions. The last result is then used as it
    // is, so byte 0 is reported under the number 0 + 16, and the log has a line for each of the
    // first two reads.
    asic.slipsLeft = 3;
    std::string report;
    EXPECT_THAT(traceOf([&] { report = hwxGetScanChainViaPciConfig(); }), Contains("sleep 1ms").Times(1));
    EXPECT_THAT(bytesIn(report), StartsWith("scanChain16:10000000 scanChain1:"));
    EXPECT_EQ(theMachine().readFile("scanchaindebug.txt"),
              "scanchain: index returned (10) not equal to index requested (0) value = 1001\n"
              "scanchain: retry index returned (10) not equal to index requested (0) value = 1001\n");

    std::filesystem::remove("scanchaindebug.txt");
    // A directory in place of the log file keeps it from being opened, which must not disturb the
    // reading. With two slips the second repetition succeeds and byte 0 keeps its number.
    std::filesystem::create_directory("scanchaindebug.txt");
    asic.slipsLeft = 2;
    EXPECT_THAT(bytesIn(hwxGetScanChainViaPciConfig()), StartsWith("scanChain0:10000000 scanChain1:"));
}

TEST(ScanChain, NothingIsAccessedWithoutTheAsic)
{
    RUN_IN_OWN_PROCESS();
    addPciFunction("00:00.0", {.vendor = 0x1D6F, .device = 0x5B03});
    EXPECT_EQ(hwxGetScanChain(), "<structure name=\"scanChain\" caption=\"Scan Chain DNE\"/>\n");

    ScanChainData chain;
    EXPECT_EQ(chain.returnReg(), 0xFF);
    // The empty trace shows that a missing ASIC stops both calls before they touch any hardware.
    EXPECT_THAT(traceOf([&] {
                    chain.initScanChainOut();
                    EXPECT_EQ(chain.parseScanChainDeviceXml(1), 0);
                }),
                IsEmpty());
}

TEST(ScanChain, ComesFromAProcessorThatCanTell)
{
    RUN_IN_OWN_PROCESS();
    addAsic();
    ManagementProcessor processor;
    // The first byte differs from the 0x01 in the ASIC's chain, so the report tells which source
    // was used.
    processor.memoryIds = {0x03, 0, 0, 0, 0, 0, 0, 0x40};
    EXPECT_THAT(bytesIn(hwxGetScanChain()),
                AllOf(StartsWith("scanChain0:11000000 "), EndsWith("scanChain7:00000010 ")));

    // Two status requests pass, and then the first byte fails.
    processor.sends = {0, 0, 20, 0, 0, 20};
    // The script covers two calls with three sends each. The full report lets the error through,
    // while the switch data turns the same failure into an empty string.
    EXPECT_THAT(errorOf(hwxGetScanChain), StartsWith("SMIF Packet Send Failed Status"));
    EXPECT_EQ(hwxGetScanChainSwitchData(), "");
    EXPECT_EQ(processor.openChannels(), 0u);

    // With hardware version 1 the processor is passed over, and the first byte is again the ASIC's
    // 0x01.
    processor.hardware = 1;
    EXPECT_THAT(bytesIn(hwxGetScanChain()), StartsWith("scanChain0:10000000 "));
}

TEST(ScanChain, SwitchesAreNamedByTheConfigurationInAnyLanguage)
{
    RUN_IN_OWN_PROCESS();
    writeTranslations("app.de.xml", {{"Scan Chain Byte", "Kettenbyte"}});
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("app");
    addAsic();
    identifyMachine("03A1h");
    // The catalog holds the caption without a number, so the number has to be added after the
    // translation.
    EXPECT_THAT(hwxGetScanChain(), HasSubstr("caption=\"Kettenbyte 2\""));
    EXPECT_EQ(hwxGetScanChainSwitchData(),
              "<structure name=\"scanChainData\" caption=\"Maintenance Switch Data\" techDetail=\"1\"/>\n");

    // Rewrites the configuration on each call, so a result kept from an earlier call would fail
    // the later cases.
    const auto switchesOf = [](const std::string& bytes) {
        theMachine().writeFile("sysconf.xml", "<c><SYSTEM key='3a1'><ScanChain>" + bytes + "</ScanChain></SYSTEM></c>");
        return hwxGetScanChainSwitchData();
    };
    const auto byte = [](int number, std::initializer_list<int> bits, const char* name = "Switch") {
        std::string text = strprintf("<Byte number='%d' Class='System'>", number);
        for (const int bit : bits)
            text += strprintf("<Bit number='%d' PropertyName='%s'/>", bit, name);
        return text + "</Byte>";
    };

    EXPECT_THAT(switchesOf(byte(0, {0}, "CPLD Version bit")),
                AllOf(HasSubstr(R"(<structure name="scanChain0" caption="System">)"),
                      HasSubstr(R"(<property name="bit0" caption="CPLD Version bit" value="OFF"/>)"),
                      HasSubstr(R"(<property name="version" caption="System CPLD Version" value="0x01"/>)")));

    // Byte 2 is 0xA5, with bits 0, 2, 5 and 7 set, and a set bit reads OFF. The version packs the
    // listed bits together: 0, 2 and 3 give 1, 1 and 0 from the lowest place up, hence 0x03. Bits
    // 8 and -1 are dropped, and a bit listed twice is shown twice. Byte 8 lies outside the chain
    // and ends the list, since the valid byte 0 after it is missing.
    const std::pair<std::string, const char*> cases[] = {
        {byte(2, {0, 2, 3}, "CPLD Version") + byte(1, {}), "scanChain2:OFFOFFON0x03 scanChain1: "},
        {byte(2, {8, 0, 1, -1, 2}, "CPLD Version"), "scanChain2:OFFONOFF0x05 "},
        {byte(2, {1, 0, 1, 2, 3, 4, 5, 6, 7}, "CPLD Version"), "scanChain2:ONOFFONOFFONONOFFONOFF0xA5 "},
        {"<BYTE number='0'/>" + byte(7, {7, 6}) + byte(8, {0}) + byte(0, {0}), "scanChain7:OFFON "},
    };
    for (const auto& [definitions, expected] : cases)
        EXPECT_EQ(bytesIn(switchesOf(definitions)), expected);
    // A broken configuration gives an empty string, whereas one without switches gave an empty
    // structure above.
    EXPECT_EQ(switchesOf("<malformed"), "");
}

} // namespace
