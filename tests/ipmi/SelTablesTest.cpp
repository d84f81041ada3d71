#include "ipmi/SelXmlInterface.h"
#include "tests/ipmi/IpmiTestBed.h"

namespace vex::test {
namespace {

using namespace testing;

constexpr char kEmptyTable[] = "<structure name=\"IpmiSel\" caption=\"System Event Log\"/>\n";

ScriptedBmc& addBmcWithAFailingPowerSupply()
{
    ScriptedBmc& bmc = addBmcWithSensors();
    bmc.events = {{1, 86'400, 0x08, 0x11, 0x6F, 0xA1}, {2, 0x8000'0000, 0x08, 0x11, 0xEF, 0x01}};
    return bmc;
}

std::string entry(std::initializer_list<std::pair<std::string, std::string>> fields)
{
    std::string text = "<SEL>";
    for (const auto& [name, value] : fields)
        text += "<property name='" + name + "' value='" + value + "'/>";
    return text + "</SEL>";
}

TEST(SelTables, ShowEachSummaryWithOrWithoutItsCodes)
{
    RUN_IN_OWN_PROCESS();
    const ScopedVariable zone("TZ", "UTC");
    addBmcWithAFailingPowerSupply();
    const std::string plain = R"(<structure name="IpmiSel" caption="System Event Log"><structure name="log0" index="0">
        <property name="sensorName" caption="Sensor Name" value="PS 1"/>
        <property name="sensorType" caption="Sensor Type" value="Power Supply"/>
        <property name="description" caption="Description" value="Power Supply Failure detected"/>
        <property name="initialOccurrence" caption="Initial Occurrence" value="1/2/1970 12:00:00 AM"/>
        <property name="lastOccurrence" caption="Last Occurrence" value="1/19/2038 03:14:08 AM"/>
        <property name="count" caption="Count" value="2"/>)";
    const std::string codes = R"(<property name="analogsensor" caption="AnalogSensor" value="no"/>
        <property name="sensortypecode" caption="SensorTypeCode" value="8"/>
        <property name="eventReadingCode" caption="EventReadingCode" value="6F"/>
        <property name="genericOffset" caption="GenericOffset" value="1"/>
        <property name="sensorSpecOffset" caption="SensorSpecOffset" value="1"/>)";

    for (const bool withCodes : {false, true}) {
        const XmlObject expected(plain + (withCodes ? codes : "") + "</structure></structure>");
        EXPECT_EQ(hwxSelGetLog(withCodes), expected.GetXmlString());
        EXPECT_EQ(theMachine().readFile("ipmisellog.xml"), expected.GetXmlString());
    }

    XmlObject beyond;
    selXmlInterface.fillWithRecord(beyond, 1, true);
    EXPECT_EQ(attributesOf(beyond, "value"), Texts(11));
}

TEST(SelTables, TheFilteredOneShowsWhatWasLastReadUntilTheLogIsCleared)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithAFailingPowerSupply();
    EXPECT_EQ(hwxGetSelFilteredList(), kEmptyTable);
    EXPECT_THAT(bmc.takeRequests(), IsEmpty());
    EXPECT_FALSE(theMachine().hasFile("ipmisellog.xml"));

    const std::string table = hwxSelGetLog(false);
    EXPECT_EQ(hwxGetSelFilteredList(), table);
    theMachine().writeFile("selfilter.xml", "<list/>");
    EXPECT_EQ(hwxGetSelFilteredList(), table);

    translateToGerman({{"Not available", "fehlt"}, {"System Event Log", "Protokoll"}});
    theMachine().refuseOpen("/dev/ipmi0", ENODEV);
    const char* notAvailable = "<structure name=\"IpmiSel\" caption=\"System Event Log (fehlt)\"/>\n";
    EXPECT_EQ(hwxSelGetLog(true), notAvailable);
    EXPECT_EQ(theMachine().readFile("ipmisellog.xml"), notAvailable);
    EXPECT_EQ(hwxGetSelFilteredList(), table);

    theMachine().refuseOpen("/dev/ipmi0", 0);
    hwxSelClear();
    EXPECT_EQ(hwxGetSelFilteredList(), kEmptyTable);
    EXPECT_EQ(hwxSelGetLog(false), kEmptyTable);
}

TEST(SelTables, NoneIsWrittenWhenTheSensorSummaryThrows)
{
    RUN_IN_OWN_PROCESS();
    addBmc();
    EXPECT_THROW(hwxSelGetLog(false), std::runtime_error);
    EXPECT_FALSE(theMachine().hasFile("ipmisellog.xml"));
}

TEST(SelFilter, HidesWhatAnyOneEntryMatchesInEveryFieldThatItGives)
{
    SelXmlInterface tables;
    SelRecord records[] = {{"CPU", "Heat", "a", "noon", ""},
                           {"CPU", "Heat", "b", "noon", ""},
                           {"Fan", "Air", "c", "dusk", ""},
                           {"PS", "Power", "d", "dawn", ""},
                           {"CPU", "Heat", "b", "dusk", ""}};
    for (SelRecord& record : records)
        tables.selLog.ProcessRecord(&record, 1, 1, 1);

    const struct {
        std::string entries;
        Texts shown;
    } cases[] = {
        {entry({{"sensorName", "CPU"}}), {"c", "d"}},
        {entry({{"SENSORTYPE", "Air"}}), {"a", "b", "d"}},
        {entry({{"description", ""}, {"description", "b"}, {"description", "c"}}), {"a", "c", "d"}},
        {entry({{"initialOccurrence", "dusk"}}), {"a", "b", "d"}},
        {entry({{"lastOccurrence", "dusk"}}), {"a", "d"}},
        {entry({{"sensorName", "CPU"}, {"count", "1"}}), {"b", "c", "d"}},
        {entry({{"sensorName", "PS"}}) + entry({}) + entry({{"sensorName", "Fan"}}), {"a", "b"}},
        {entry({{"sensorName", "cpu"}}) + entry({{"count", "01"}}) + entry({{"count", ""}}), {"a", "b", "c", "d"}},
        {entry({{"genericOffset", "1"}}) + "<off>" + entry({{"count", "1"}}) + "</off>", {"a", "b", "c", "d"}},
        {"<sel><property name='count' value='1'/></sel>", {"b"}},
    };
    for (const auto& c : cases) {
        theMachine().writeFile("selfilter.xml", "<any>" + c.entries + "</any>");
        const std::string table = tables.GetSelFilteredList();
        EXPECT_EQ(columnOf(table, "description"), c.shown) << c.entries;
        EXPECT_EQ(attributesOf(XmlObject(table), "index").back(), std::to_string(c.shown.size() - 1));
    }

    theMachine().writeFile("selfilter.xml", "<any><SEL name='");
    EXPECT_THROW(tables.GetSelFilteredList(), std::runtime_error);
    theMachine().writeFile("selfilter.xml", "");
    EXPECT_THAT(columnOf(tables.GetSelFilteredList(), "description"), SizeIs(4));
    EXPECT_THAT(tables.selList, ElementsAre(FieldsAre("CPU", "Heat", "b", "noon", "dusk", "2", "", "", "", "", "")));
}

TEST(SelFilter, EachMatchLooksAtItsOwnFieldAndNeverMatchesAnEmptyOne)
{
    const struct {
        bool (SelXmlInterface::*match)(SelSummary*, SelSummary*);
        std::string SelSummary::*field;
    } cases[] = {
        {&SelXmlInterface::SensorNamesMatch, &SelSummary::sensorName},
        {&SelXmlInterface::SensorTypesMatch, &SelSummary::sensorType},
        {&SelXmlInterface::SelDescriptionMatch, &SelSummary::description},
        {&SelXmlInterface::SelInitialOccurrenceMatch, &SelSummary::initialOccurrence},
        {&SelXmlInterface::SelLastOccurrenceMatch, &SelSummary::lastOccurrence},
        {&SelXmlInterface::SelCountMatch, &SelSummary::count},
    };
    for (const auto& c : cases) {
        SelSummary empty, given;
        given.*c.field = "x";
        EXPECT_TRUE((selXmlInterface.*c.match)(&given, &given));
        EXPECT_FALSE((selXmlInterface.*c.match)(&empty, &given));
        EXPECT_FALSE((selXmlInterface.*c.match)(&empty, &empty));
    }
}

} // namespace
} // namespace vex::test
