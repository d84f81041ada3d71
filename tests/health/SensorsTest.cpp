/*
 * Checks how raw replies of the scripted driver become temperatures, fans, power supplies and
 * memory data. A test sets entries by code and index, updates through the facade or an object of
 * its own, then compares getters, property values or debug text. A temperature is read with codes
 * 254 and 256, so one part can refresh while the other fails. The last test needs no driver.
 */
#include "tests/health/HealthTest.h"

#include "health/StructureNames.h"

#include <climits>

namespace vex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

using Sensors = HealthTest;

TEST_F(Sensors, EachTableIsAskedForItsOwnLength)
{
    // The count 0xC8 is 200, so index 199 is the last allowed; taken as a signed char it would be
    // negative.
    for (const std::uint16_t count : {151, 251, 351})
        driver.setEntry(count, 0, "\xC8");
    facade.updateTemp(199);
    facade.updateFanSlot(2);
    facade.updatePowerSlot(3);
    facade.isPowerSupplyHotPluggable(4);
    facade.updateResilientMemoryInfo();

    std::vector<std::string> expected;
    // A block starts with a little-endian length, a code and an index: 0d000000 0001 c7 is length
    // 13, code 256, index 199. Codes 159 and 1700 are asked without a count first.
    for (const char* block : {"03000000 fb00 00", "07000000 fe00 c7", "0d000000 0001 c7", "04000000 5f01 00",
                              "0b000000 6101 02", "0d000000 6401 02", "05000000 9700 00", "a4000000 9c00 03",
                              "0d000000 a200 03", "03000000 9f00 04", "74000000 a406 00"})
        expected.push_back(padded(bytesOf(block), 10));
    EXPECT_EQ(takeBlocks(), expected);
}

TEST_F(Sensors, TheCacheGrowsWithTheCountAndNeverShrinks)
{
    EXPECT_THROW(facade.updateTemp(0), std::out_of_range);
    EXPECT_THROW(facade.updatePowerSlot(0), std::out_of_range);

    driver.setFans({{}, {.present = false}});
    FanSlot* first = facade.updateFanSlot(0);
    EXPECT_FALSE(facade.updateFanSlot(1)->isPresent());
    EXPECT_TRUE(first->isPresent());
    EXPECT_THROW(facade.updateFanSlot(2), std::out_of_range);

    driver.setFans({{}, {}, {}});
    // Growing from two slots to three must not move the first, as callers hold the pointer.
    EXPECT_EQ(facade.updateFanSlot(0), first);
    driver.setFans({{}});
    EXPECT_EQ(facade.fanSlotCount(), 1);
    // Served although the driver counts one fan again, because the cache still has three slots.
    EXPECT_TRUE(facade.updateFanSlot(2)->isPresent());
}

TEST_F(Sensors, AFailedRequestLeavesItsOwnValuesAsTheyWere)
{
    driver.setTemperatures({{.reading = 45}});
    Temp* sensor = facade.updateTemp(0);

    driver.setTemperatures({{.available = false}});
    // Code 254 now fails while 256 is still answered, so the sensor becomes unavailable but the
    // reading of 45 stays.
    driver.removeEntry(254, 0);
    facade.updateTemp(0);
    EXPECT_FALSE(sensor->isSensorAvailable());

    driver.nodesOpen = false;
    EXPECT_THAT(debugOutputOf([&] { facade.updateTemp(0); }), EndsWith("\nunable to open driver\n"));
    EXPECT_THAT(valuesIn(*sensor), ElementsAre("Present=Yes", "Temperature=45", "Temperature Valid=Yes", "Threshold=80",
                                               "Threshold Valid=Yes"));
}

TEST_F(Sensors, TheMemoryRecordIsOneObjectThatKeepsItsValuesWhenARefreshFails)
{
    driver.setEntry(1700, 0, bytesOf("04000000"));
    ResilientMemory* memory = facade.updateResilientMemoryInfo();
    driver.refuseEverything();
    ASSERT_EQ(facade.updateResilientMemoryInfo(), memory);
    EXPECT_EQ(memory->getProperty("Number of modules")->data()->getStringValue(), "4");
}

TEST_F(Sensors, ATemperatureIsJudgedOnlyWhenItIsValid)
{
    // Reply bytes: data available, reading valid, reading, threshold valid, threshold. The
    // comparison is strict: 45 + 40 passes 80, 55 + 5 does not pass 60. With INT_MIN, 62 + offset
    // fits an int but 60 - offset would overflow. A reading of ff is invalid despite its flag, and
    // 0 with offset 99 does not pass 60.
    const struct {
        const char* reply;
        int offset;
        bool available, valid, over, overWithOffset;
    } cases[] = {
        {"01 01 2d 01 50", 40, true, true, false, true},      {"01 01 3c 01 3c", 1, true, true, false, true},
        {"01 01 37 01 3c", 5, true, true, false, false},      {"02 02 3e 02 3c", -5, true, true, true, false},
        {"01 01 3e 01 3c", INT_MIN, true, true, true, false}, {"01 01 ff 01 3c", 99, true, false, false, false},
        {"01 01 00 01 3c", 99, true, true, false, false},     {"01 00 50 01 3c", 99, true, false, false, false},
        {"00 01 50 00 3c", 99, false, true, false, false},
    };
    TempImpl sensor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        driver.setEntry(254, 3, bytesOf(c.reply));
        sensor.update(3);
        EXPECT_EQ(sensor.isDataAvailable(), c.available);
        EXPECT_EQ(sensor.isTemperatureValid(), c.valid);
        EXPECT_EQ(sensor.isOverThreshold(), c.over);
        EXPECT_EQ(sensor.isOverThresholdWithOffset(c.offset), c.overWithOffset);
    }

    driver.setEntry(256, 3, bytesOf("00 0100 0000 00 00 e501"));
    EXPECT_THAT(debugOutputOf([&] { sensor.update(3); }),
                EndsWith("\ntemp 3- ucDataAvailable=0 -Temperature=80 -Threshold=60\ndebug1\n"));
    EXPECT_TRUE(sensor.isSensorAvailable());
    EXPECT_EQ(sensor.combinedZoneData(), 0x1E5);
}

TEST_F(Sensors, GetTempsReadsAnySensorIntoTheObjectAsked)
{
    driver.setTemperatures({{.reading = 41, .threshold = 70}, {.available = false, .reading = 9}});
    TempImpl sensor;
    unsigned char temperature = 0, threshold = 0;
    EXPECT_TRUE(sensor.getTemps(0, &temperature, &threshold));
    EXPECT_THAT(debugOutputOf([&] { EXPECT_FALSE(sensor.getTemps(1, &temperature, &threshold)); }),
                EndsWith("\ngetemps  failed temp 1- ucDataAvailable=0 -Temperature=9 -Threshold=80\n"));
    // Index 2 has no entry, so the object keeps the 9 of index 1. Neither failed call touches the
    // output bytes from index 0.
    EXPECT_FALSE(sensor.getTemps(2, &temperature, &threshold));

    EXPECT_EQ(temperature, 41);
    EXPECT_EQ(threshold, 70);
    EXPECT_EQ(sensor.getProperty("Temperature")->data()->getStringValue(), "9");
}

TEST_F(Sensors, AFanSlotIsTwoStructuresInOne)
{
    // The ff bytes expose a field read from the wrong offset. Here 4b is the speed, 75; in the
    // second reply 0501 is the state 0x0105 = 261 and f501 the location 0x01F5 = 501.
    driver.setEntry(353, 1, bytesOf("ffffffffffff 02 ff 4b ffff"));
    driver.setEntry(356, 1, bytesOf("ff 0501 ffff 03 ff f501 ffffffff"));
    FanSlotImpl fan;
    fan.update(1);

    EXPECT_TRUE(fan.isPresent());
    EXPECT_FALSE(fan.isStatusOK());
    EXPECT_EQ(fan.redundantPartner(), 1);
    EXPECT_EQ(fan.zoneLocation(), 0x15);
    EXPECT_EQ(fan.speedState(), 2);
    EXPECT_EQ(fan.getProperty("ID")->metaData(), FanSlotImpl::mdCommon->getProperty("ID"));
    EXPECT_EQ(fan.getProperty("Speed")->metaData(), FanSlotImpl::mdFanBasic->getProperty("Speed"));
    EXPECT_EQ(fan.getProperty("Temperature"), nullptr);

    XmlObject xml;
    fillXml(&fan, xml);
    EXPECT_THAT(propertiesOf(xml),
                ElementsAre("deviceState=261", "iD=3", "locationDesignator=501", "fanSpeed=75", "speed=High"));
}

TEST_F(Sensors, TheSameStateBitMeansWellForAFanAndIllForASupply)
{
    driver.setEntry(156, 0, padded("\x01", 33) + '\x09');
    FanSlotImpl fan;
    PowerSlotImpl supply;
    EXPECT_FALSE(supply.isPresent());
    // The states are 0x0002, with only bit 1 set, and 0xFFF9, with only bits 1 and 2 clear.
    for (const auto& [state, bitIsSet] : {std::pair("00 0200", true), std::pair("00 f9ff", false)}) {
        driver.setEntry(356, 0, bytesOf(state));
        driver.setEntry(162, 0, bytesOf(state));
        fan.update(0);
        supply.update(0);
        EXPECT_EQ(fan.isStatusOK(), bitIsSet);
        EXPECT_EQ(fan.redundantPartner(), 0);
        EXPECT_EQ(supply.isHealthy(), !bitIsSet);
        EXPECT_TRUE(supply.isPresent());
    }
    EXPECT_THAT(valuesIn(supply), ElementsAre("Present=Yes", "Severity=Caution"));
}

TEST_F(Sensors, HotPlugIsTheLowestBitOfTheSecondByte)
{
    // 03 has the lowest bit set, 02 has not, and the first bytes contradict both answers. A
    // missing entry gives false.
    driver.setEntry(159, 0, bytesOf("00 03"));
    driver.setEntry(159, 1, bytesOf("01 02"));
    EXPECT_TRUE(facade.isPowerSupplyHotPluggable(0));
    EXPECT_FALSE(facade.isPowerSupplyHotPluggable(1));
    EXPECT_FALSE(facade.isPowerSupplyHotPluggable(2));
}

TEST(StructureNames, JoinTheWordsOfACaption)
{
    // Blanks vanish and the letter after them becomes a capital, while the very first becomes
    // small. A leading space stays, a vertical tab is no blank, and bytes beyond ASCII keep their
    // case.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Supports RIV rate", "supportsRIVRate"},
        {"Number of \t\r\nmodules  ", "numberOfModules"},
        {"AGP 4x", "aGP4x"},
        {" lead on", " leadOn"},
        {"\xC4\vb \xE4", "\xC4\vb\xE4"},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(formatToVariableName(caption), name);
}

} // namespace
} // namespace vex::test
