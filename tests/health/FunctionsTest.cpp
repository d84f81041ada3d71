// The single questions to the driver, and the reports that are made from its answers.
#include "tests/health/HealthTest.h"

#include "core/Translation.h"
#include "health/ResilientMemory.h"
#include "health/RomVariables.h"
#include "tests/core/Catalogs.h"

#include <cstring>

namespace vex::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

// Compares objects byte by byte, zeros included, because the length is given explicitly. Arrays
// work too, as T is then the whole array.
template <typename T>
std::string bytesIn(const T& object)
{
    return {reinterpret_cast<const char*>(&object), sizeof object};
}

using HealthFunctions = HealthTest;

TEST_F(HealthFunctions, TheLightIsFoundAndRead)
{
    EXPECT_FALSE(hwxIsUIDAvail());
    // A request starts with the length of its data and then the command, both little-endian: df 05
    // is 1503, and dd 05 below is 1501.
    EXPECT_THAT(takeBlocks(), ElementsAre(bytesOf("03000000 df05 00 00 00 00")));
    driver.setEntry(1503, 0, bytesOf("02 00 1f"));
    // The reply buffer is printed before and after the request, so the zeros at the start show
    // that it was cleared.
    EXPECT_THAT(debugOutputOf([] { EXPECT_TRUE(hwxIsUIDAvail()); }),
                AllOf(StartsWith("0x0 0x0 0x0 \n"), EndsWith("\n0x2 0x0 0x1f \n")));

    // Only the second byte carries the state: 01 00 is off, 00 01 is on.
    driver.setEntry(1501, 0, bytesOf("01 00"));
    EXPECT_FALSE(hwxGetUIDState());
    driver.setEntry(1501, 0, bytesOf("00 01"));
    EXPECT_TRUE(hwxGetUIDState());
    EXPECT_EQ(takeBlocks().back(), bytesOf("05000000 dd05 00 00 00 00"));
}

TEST_F(HealthFunctions, TheLightIsSwitchedAloud)
{
    // While the output is captured, results are only stored; they are checked once the capture has
    // ended.
    testing::internal::CaptureStdout();
    const bool refused = hwxSetUIDState(true);
    // An entry, even without content, is enough for the driver to accept the command. Until then
    // it refuses it.
    driver.setEntry(1503, 0, "");
    const bool accepted = hwxSetUIDState(false);

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "retVal=0\nretVal=1\n");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(accepted);
    // The last byte is 01 to switch on and 02 to switch off, never 0. The refused request was sent
    // as well.
    EXPECT_THAT(takeBlocks(), ElementsAre(bytesOf("05000000 df05 00 00 01 01"), bytesOf("05000000 df05 00 00 01 02")));
}

TEST_F(HealthFunctions, TheEccThresholdIsSetAndRead)
{
    // The top bit is set, so a detour through a signed or narrower type would show.
    EXPECT_TRUE(hwxCkztSetEccThreshold(0x81020304));
    EXPECT_EQ(driver.eccThreshold, 0x81020304);

    unsigned threshold = 0;
    driver.eccThreshold = 77;
    EXPECT_TRUE(hwxCkztGetEccThreshold(&threshold));
    driver.refuseEverything();
    // A refused read leaves the 77 from the read before it.
    EXPECT_FALSE(hwxCkztGetEccThreshold(&threshold));
    EXPECT_EQ(threshold, 77u);
}

TEST_F(HealthFunctions, IndicatorDataIsCopiedOnlyOnSuccess)
{
    // The array is one byte longer than the length passed, so that a write past the third byte
    // would replace the last dot.
    unsigned char data[4] = {'.', '.', '.', '.'};
    EXPECT_FALSE(hwxGetIndicatorInfo(data, 3));
    EXPECT_EQ(bytesIn(data), "....");
    driver.setEntry(1501, 1, "abcdef");
    EXPECT_TRUE(hwxGetIndicatorInfo(data, 3));
    EXPECT_EQ(bytesIn(data), "abc.");
}

TEST_F(HealthFunctions, ByteAccessesCarryTheirFourSelectors)
{
    driver.byteAccess.value = 0xC3;
    // The first field is the value, the other three choose the byte. In the request they appear as
    // 03 04 02 01, with the value last.
    _SPDCRUVALUE spd{1, 2, 3, 4};
    unsigned char status = 0;
    EXPECT_EQ(hwxPutSPDValue(&spd), 1);
    EXPECT_EQ(hwxReadSingleSPDValue(&spd), 1);
    EXPECT_TRUE(hwxGetHealthLEDStatus(0, &status));
    EXPECT_TRUE(hwxGetHealthLEDStatus(9, &status));

    EXPECT_EQ(bytesIn(spd), bytesOf("c3 02 03 04"));
    EXPECT_EQ(status, 0xC3);
    // The last byte is 07 for a write and 06 for a read. The second request still carries 01, so
    // the write left the value alone and only the read stored c3. The light's status is an
    // ordinary read whose selectors depend on the first argument: 0 leads to 08 and 9 to 04.
    EXPECT_THAT(takeBlocks(), ElementsAre(bytesOf("20000000 e005 03040201 00000000 02 07"),
                                          bytesOf("20000000 e005 03040201 00000000 02 06"),
                                          bytesOf("20000000 e005 00060008 00000000 02 06"),
                                          bytesOf("20000000 e005 00060004 00000000 02 06")));
}

TEST_F(HealthFunctions, AByteThatTheFirmwareDidNotMoveIsAFailure)
{
    // Each call starts from a fresh value of 1 and runs all three functions; 0xC3 from the driver
    // must not reach it.
    const auto expectFailure = [](const char* line) {
        _SPDCRUVALUE spd{1, 2, 3, 4};
        EXPECT_THAT(debugOutputOf([&] { EXPECT_EQ(hwxReadSingleSPDValue(&spd), 0); }), EndsWith(line));
        EXPECT_EQ(hwxPutSPDValue(&spd), 0);
        EXPECT_FALSE(hwxGetHealthLEDStatus(0, &spd.value));
        EXPECT_EQ(spd.value, 1) << line;
    };
    // The fields are the firmware's status, the value and the carry flag. Carry alone is a failure
    // whatever the status, and without it only the status matters: 1, 2 and 3 all fail, though the
    // driver accepted the request.
    driver.byteAccess = {0, 0xC3, true};
    expectFailure("DiagsIoctl: Cary flag CRU call failed\n");
    driver.byteAccess = {1, 0xC3, false};
    expectFailure("DiagsIoctl: Call succeeded. but could not read or write data\n");
    driver.byteAccess = {2, 0xC3, false};
    expectFailure("DiagsIoctl: Call succeeded. but bad data\n");
    driver.byteAccess = {3, 0xC3, false};
    expectFailure("");
    driver.refuseEverything();
    // 0x16 is 22, EINVAL on Linux: here the request itself was refused, so the firmware's fields
    // are still zero.
    expectFailure("DiagsIoctl: Failed fstat =0x16,  AX return:0x0, value = 0x0\n");
}

using Memory = HealthTest;

TEST_F(Memory, StatusFunctionsHandOutTheDriversReply)
{
    // The configuration begins with 8 modules and 2 cartridges and is 116 bytes long. The final
    // 'c' proves that it is copied to its last byte.
    const std::string config = padded(bytesOf("08000000 02000000"), 115) + 'c';
    driver.setEntry(1700, 0, config);
    // The replies of 400 bytes are longer than any of the structures, so the comparisons below
    // show that each is filled exactly and not overrun.
    driver.setEntry(1701, 0, std::string(400, 's'));
    driver.setEntry(1705, 2, std::string(400, 'r'));
    driver.setEntry(1706, 2, std::string(400, 'f'), 0);
    driver.setEntry(1707, 3, std::string(400, 'd'), 1);

    _RESMEM_CONFIG configuration{};
    _RESMEM_STATUS status{};
    _RESMEM_CART_STATUS cartridge{};
    _RESMEM_DIMM_CONFIG dimmConfig{};
    _RESMEM_DIMM_STATUS dimm{};
    EXPECT_TRUE(hwxGetAmpConfiguration(&configuration));
    EXPECT_TRUE(hwxGetResMemStatus(&status));
    EXPECT_TRUE(hwxGetResMemCartStatus(&cartridge, 2)) << "as many as there are";
    // The cartridge 3 is looked up as 2 and the module 1 as 0, matching the entry for 1706. The
    // status function below passes 3 and 1 unchanged.
    EXPECT_EQ(hwxGetResDimmConfig(3, 1, &dimmConfig), 1) << "only this one counts from 1";
    EXPECT_TRUE(hwxGetResMemDimmStatus(&dimm, 3, 1));

    EXPECT_EQ(bytesIn(configuration), config);
    EXPECT_EQ(bytesIn(status), std::string(24, 's'));
    EXPECT_EQ(bytesIn(cartridge), std::string(60, 'r'));
    EXPECT_EQ(bytesIn(dimmConfig), std::string(382, 'f'));
    EXPECT_EQ(bytesIn(dimm), std::string(56, 'd'));

    // The driver would answer this one, so the refusal comes from comparing 3 with the 2
    // cartridges of the configuration.
    driver.setEntry(1705, 3, "beyond the count");
    EXPECT_FALSE(hwxGetResMemCartStatus(&cartridge, 3));
}

TEST_F(Memory, StatusFunctionsFailWithoutAPlaceOrAnAnswer)
{
    EXPECT_FALSE(hwxGetAmpConfiguration(nullptr) || hwxGetResMemStatus(nullptr) || hwxGetResMemCartStatus(nullptr, 0) ||
                 hwxGetResMemDimmStatus(nullptr, 0, 0) || hwxGetResDimmConfig(1, 1, nullptr) ||
                 hwxWasMemoryCorrected(nullptr));
    // The pointer is checked before anything is sent, so a null one costs no request.
    EXPECT_THAT(driver.calls, IsEmpty());

    _RESMEM_STATUS status{};
    _RESMEM_DIMM_CONFIG config{{'.'}};
    EXPECT_THAT(debugOutputOf([&] { EXPECT_FALSE(hwxGetResMemStatus(&status)); }),
                ContainsRegex("\nBad ioctl call - Not supported!\\.\\.\\.hwxGetResMemStatus line [0-9]+\n$"));
    EXPECT_EQ(hwxGetResDimmConfig(1, 1, &config), 0);
    EXPECT_EQ(config.bytes[0], '.');
}

TEST_F(Memory, CountsAreSetAsFarAsTheDriverTellsThem)
{
    // The answer is true only if the features can be read and have bit 1 of their sixth byte set.
    // With fd that bit is clear: the cartridge count becomes 0, but the 8 modules are still told.
    // Without features, the cartridges come from the configuration and the third count from the
    // boards. A configuration with no modules sets neither of the first two.
    const struct {
        const char *features, *config, *boards; // null: refused
        bool answer;
        std::array<int, 3> counts;
    } cases[] = {
        {"0000000000 02", "08000000 01000000", "00000000 02000000", true, {1, 8, 0}},
        {"ffffffffff fd", "08000000 01000000", "00000000 02000000", false, {0, 8, -1}},
        {nullptr, "08000000 02000000", "00000000 02000000", false, {2, 8, -1}},
        {nullptr, "08000000 01000000", "01000000 02000000", false, {1, 8, 0}},
        {nullptr, "00000000 02000000", "00000000 00000000", false, {77, 77, 0}},
        {nullptr, nullptr, nullptr, false, {77, 77, 77}},
    };
    const auto offer = [&](std::uint16_t command, std::uint8_t index, const char* reply) {
        // A null must remove the entry, or the reply of the case before would still be offered.
        reply ? driver.setEntry(command, index, bytesOf(reply)) : driver.removeEntry(command, index);
    };
    for (const auto& c : cases) {
        offer(1711, 0, c.features);
        offer(1700, 0, c.config);
        offer(1702, 0xFF, c.boards);
        // 77 is not a possible outcome here, so it marks an output that was left untouched.
        std::array counts{77, 77, 77};
        EXPECT_EQ(hwxGetResCardAndDimmCount(counts[0], counts[1], counts[2]), c.answer);
        EXPECT_EQ(counts, c.counts);
    }

    // The third output is set first, so a variable that is also a count ends as that count.
    offer(1711, 0, "0000000000 02");
    offer(1700, 0, "08000000 01000000");
    int shared = 77, other = 77;
    EXPECT_TRUE(hwxGetResCardAndDimmCount(shared, other, shared));
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(hwxGetResCardAndDimmCount(other, shared, shared));
    EXPECT_EQ(shared, 8);
}

TEST_F(Memory, TheReportShowsCountsAsNumbersAndFlagsAsWords)
{
    driver.setEntry(1700, 0, padded(bytesOf("ffffffff 00000000 00000000 00000001"), 96) + bytesOf("02000000 ffffffff"));
    const std::string text = hwxGetResilientMemoryInfo();
    const std::vector<std::string> values = propertiesOf(XmlObject(text));

    EXPECT_THAT(text,
                StartsWith(R"(<structure name="resilientMemoryInfo" caption="Resilient Memory Info" techDetail="1">)"));
    ASSERT_EQ(values.size(), 25u);
    EXPECT_EQ(values.front(), "configuredRIVRate=No") << "in the order of the captions, byte by byte";
    EXPECT_THAT(values, IsSupersetOf({"numberOfModules=4294967295", "numberOfCartridges=0", "supportsRaid=Yes",
                                      "configuredForDualBoardMirrored=Yes"}));
    // Two of the 25 values are counts, so 21 times "No" leaves just the two flags named above as
    // "Yes".
    EXPECT_THAT(values, Contains(EndsWith("=No")).Times(21));
}

TEST_F(Memory, ACorrectedErrorCountsWhenItIsSeriousAndNamesAModule)
{
    // The same structure is used for every search, and -7 shows which fields a search has not
    // touched.
    _CORRECTED_MEMORY_INFO info{-7, -7, 7};
    const auto search = [&] {
        const bool found = hwxWasMemoryCorrected(&info);
        return std::tuple(found, info.slot, info.module, info.searched);
    };
    // Each of the three fails in one respect: severity 2 is too low, code 2 is another kind of
    // record, and class 5 is not memory.
    driver.addRecord({1, 3, 1, bytesOf("01 01"), 2});
    driver.addRecord({2, 3, 2, bytesOf("02 02"), 15});
    driver.addRecord({3, 5, 1, bytesOf("03 03"), 15});
    EXPECT_EQ(search(), std::tuple(false, -7, -7, 1u));

    // Module 0 names no module, so the result is false, yet slot and module have already been
    // filled in.
    driver.addRecord({4, 3, 1, bytesOf("04 00"), 15});
    EXPECT_EQ(search(), std::tuple(false, 4, 0, 1u));
    driver.addRecord({9, 3, 1, bytesOf("ff ff"), 15});
    EXPECT_EQ(search(), std::tuple(true, 255, 255, 1u));
    // Severity 9 counts as serious too, and slot 0 is acceptable. The search goes by number: it
    // passes record 4, which names no module, and stops at 5 before reaching 9.
    driver.addRecord({5, 3, 1, bytesOf("00 02"), 9});
    EXPECT_EQ(search(), std::tuple(true, 0, 2, 1u));
}

using RomReports = HealthTest;

TEST_F(RomReports, ProcessorSettingsComeFromOneVariable)
{
    EXPECT_TRUE(hwxIsHyperthreadingEnabled()) << "also when it cannot be read";
    EXPECT_EQ(hwxGetAPICInfo(), "<structure name=\"aPICInfo\" caption=\"APIC Info\" techDetail=\"1\"/>\n");

    // Bits 2 and 3 of the second byte select the mode: f3 has neither, 04, 08 and 0c give the
    // other three. Hyperthreading is off when the top bit of the eighth byte is set, so 7f leaves
    // it on and 80 turns it off. The short variables leave that byte unset.
    const struct {
        const char* variable;
        const char* mode;
        bool hyperthreading;
    } cases[] = {
        {"ff f3 ffffffffff 7f ffff", "aPICMode=Undefined", true},
        {"00 04 0000000000 80 0000", "aPICMode=Mapped", false},
        {"00 08", "aPICMode=Full Table", true},
        {"00 0c", "aPICMode=Disabled", true},
    };
    for (const auto& [variable, mode, hyperthreading] : cases) {
        driver.variables["VNSBKT"] = bytesOf(variable);
        EXPECT_THAT(propertiesOf(XmlObject(hwxGetAPICInfo())), ElementsAre(mode));
        EXPECT_EQ(hwxIsHyperthreadingEnabled(), hyperthreading) << variable;
    }
}

TEST_F(RomReports, RecoverySettingsAreThoseThatCanBeRead)
{
    // The timeout is the first two bytes, 0x012c or 300, and ff is ignored. The status ends at its
    // zero byte, before "junk", and the long number is cut to 256 characters. Settings without a
    // variable are left out.
    driver.variables = {{"VNHRST", "No"},
                        {"VNHBSS", bytesOf("2c01 ff")},
                        {"VNHSTS", "On" + bytesOf("00") + "junk"},
                        {"VNHDON", std::string(5000, '5')}};
    const std::string text = hwxGetASRInfo();

    EXPECT_THAT(text, StartsWith(R"(<structure name="aSRInfo" caption="ASR Info" techDetail="1">)"));
    EXPECT_THAT(propertiesOf(XmlObject(text)),
                ElementsAre("automaticServerRecoveryStatus=On", "automaticServerRecoveryTimeout=300",
                            "dialOutNumber=" + std::string(256, '5'), "lastRebootByASREvent?=No"));
}

TEST_F(RomReports, ATextEndsAtTheLengthThatTheDriverTells)
{
    for (const auto& c : {std::pair(3, "abc"), std::pair(-1, "")}) {
        // Every variable is answered alike: the length at offset 260 and the text at 264. With 3
        // only "abc" of the six letters counts, and a negative length must give no text instead of
        // being taken as a huge one.
        driver.intercept = [&](unsigned long, std::uint8_t* block) {
            std::memcpy(block + 260, &c.first, 4);
            std::memcpy(block + 264, "abcdef", 6);
            return 0;
        };
        const XmlObject report(hwxGetASRInfo());
        EXPECT_EQ(report.GetObjects().size(), 10u);
        EXPECT_EQ(report.GetProperty("pagerNumber"), c.second);
    }
}

TEST_F(RomReports, CaptionsAndWordsAreTranslatedButNamesAreNot)
{
    // Language and catalogue apply to the whole process and would translate the texts that other
    // tests expect.
    RUN_IN_OWN_PROCESS();
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string key : {"APIC Info", "APIC Mode", "Mapped", "No", "ASR", "Reset", "Count"})
        entries.emplace_back(key, "de " + key);
    // The catalogue has to be written before it is added. Only the words listed are translated.
    writeTranslations("health.de.xml", entries);
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("health");
    driver.variables["VNSBKT"] = bytesOf("00 04");
    driver.addRecord({1, 13, 1});

    EXPECT_EQ(hwxGetAPICInfo(), R"(<structure name="aPICInfo" caption="de APIC Info" techDetail="1">
  <property name="aPICMode" caption="de APIC Mode" value="de Mapped"/>
</structure>
)");
    EXPECT_EQ(XmlObject(hwxGetResilientMemoryInfo()).GetProperty("supportsRaid"), "de No");
    // The caption is put together from class and code, each translated on its own, while the class
    // and code attributes keep the original words for programs to rely on.
    EXPECT_THAT(hwxKelGetLog(false),
                AllOf(HasSubstr(R"(caption="de ASR de Reset" eventNumber="1" class="ASR" code="Reset")"),
                      HasSubstr(R"(name="Count" caption="de Count")")));
}

} // namespace
} // namespace vex::test
