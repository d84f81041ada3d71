#include "core/Dates.h"
#include "ipmi/IPMISelLog.h"
#include "tests/ipmi/IpmiTestBed.h"

namespace vex::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

ScriptedBmc& addBmcWithThreeEvents()
{
    ScriptedBmc& bmc = addBmcWithSensors();
    bmc.events = {{0x0001, 1000, 0x01, 0x10, 0x01, 0x59, 0x5B, 0x5A},
                  {0x00FF, 2000, 0x08, 0x11, 0xEF, 0x01},
                  {0x0100, 3000, 0x01, 0x10, 0x81, 0x09}};
    return bmc;
}

Texts eventsIn(IPMISelLog& log)
{
    Texts events;
    for (unsigned index = 0; const SelSummary* summary = log.GetRecord(index); ++index)
        events.push_back(summary->count + " x " + summary->sensorName);
    EXPECT_EQ(log.GetRecordCount(), events.size());
    return events;
}

TEST(SelLog, DescribesEventsByTheirCodes)
{
    const struct {
        unsigned char sensorType, deassertion, eventType, offset;
        const char* description;
    } cases[] = {
        {0x01, 0, 0x00, 0x00, "Undefined"},
        {0x01, 1, 0x01, 0x09, "Upper Critical - going high"},
        {0x01, 0, 0x01, 0x0C, "Undefined"},
        {0x2B, 0, 0x0B, 0x07, "Redundancy Degraded from Non-redundant"},
        {0xFF, 0, 0x0C, 0x03, "D3 Power State"},
        {0x01, 0, 0x0D, 0x00, "13 Undefined"},
        {0x04, 0, 0x6F, 0x00, "Undefined"},
        {0x05, 0, 0x6F, 0x00, "General Chassis Intrusion"},
        {0x22, 0, 0x6F, 0x0C, "Legacy OFF state"},
        {0x22, 0, 0x6F, 0x0D, "Undefined"},
        {0x22, 0, 0x6F, 0x0E, "Unknown"},
        {0x22, 0, 0x6F, 0x0F, "Undefined"},
        {0x23, 0, 0x6F, 0x07, "reserved"},
        {0x23, 0, 0x6F, 0x08, "Timer interrupt"},
        {0x2B, 1, 0x6F, 0x06, "Hardware Change detected with associated Entity was  unsuccessful"},
        {0x2B, 0, 0x6F, 0x07, "Software or F/W Change detected with associated Entity was successful"},
        {0x2B, 0, 0x6F, 0x08, "Undefined"},
        {0x2C, 0, 0x6F, 0x06, "FRU Deactivation In Progress "},
        {0x2D, 0, 0x6F, 0x00, "111 Undefined"},
        {0x05, 0, 0x70, 0x00, "112 Undefined"},
    };
    IPMISelLog log;
    for (const auto& c : cases)
        EXPECT_EQ(log.GetEventDescription(c.sensorType, c.deassertion, c.eventType, c.offset), c.description);
}

TEST(SelLog, DecodesAnEntryOfAnyRecordTypeAndSensorType)
{
    IPMISelLog log;
    std::string entry = bytesOf("0100 e0 00000000 2000 04 2a 07 6f f1 0000");
    const std::string before = GetTimeDateString(0);
    const std::unique_ptr<SelRecord> record(log.ParseRecord(reinterpret_cast<IPMI_SEL_EVENT_RECORD*>(entry.data())));
    EXPECT_THAT(*record, FieldsAre("Unspecified", "Unknown", "Session Deactivated", AnyOf(before, GetTimeDateString(0)),
                                   "Unspecified"));
}

TEST(SelLog, TranslatesOnlyItsWordsForWhatItDoesNotKnow)
{
    RUN_IN_OWN_PROCESS();
    translateToGerman({{"Unknown", "Unbekannt"}, {"Unspecified", "Ohne Angabe"}, {"Undefined", "Undefiniert"}});
    IPMI_SEL_EVENT_RECORD entry{};
    entry.sensorType = 0xC0;
    const std::unique_ptr<SelRecord> record(IPMISelLog().ParseRecord(&entry));
    EXPECT_THAT(*record, FieldsAre("Ohne Angabe", "Unbekannt", "Undefined", _, "Ohne Angabe"));
}

TEST(SelLog, TheDirectionOfAVersionChangeTellsWhetherItWorked)
{
    RUN_IN_OWN_PROCESS();
    addBmcWithSensors().events = {{1, 1000, 0x2B, 1, 0x6F, 7}, {2, 2000, 0x2B, 1, 0xEF, 7}};
    IPMISelLog log;
    log.ReadSelLog();
    ASSERT_EQ(log.GetRecordCount(), 2u);
    const auto outcomes = ElementsAre(EndsWith("was successful"), EndsWith("was unsuccessful"));
    EXPECT_THAT((Texts{log.GetRecord(0)->description, log.GetRecord(1)->description}), outcomes);
    EXPECT_THAT(columnOf(log.GetSelLogDump(), "Description"), outcomes);
}

TEST(SelLog, NamesASensorByTheFirstOfItsTypeAndNumber)
{
    theMachine().writeFile("ipmisensors.xml", R"(<structure>
        <property sensortypecode="1" sensornumber="12" value="first" analogsensor="yes"/>
        <property sensortypecode="1" sensornumber="12" value="second" analogsensor="no"/>
        <property sensortypecode="11" sensornumber="2" value="other"/>
        <property sensortypecode="2" sensornumber="1" value=""/>
        <property sensortypecode="2" sensornumber="1" value="behind a nameless one"/>
        <property sensortypecode="Unknown" sensornumber="3" value="OEM"/></structure>)");
    IPMISelLog log;
    ASSERT_TRUE(log.GetSensorInfo());
    theMachine().writeFile("ipmisensors.xml", "<structure/>");
    ASSERT_TRUE(log.GetSensorInfo());

    const auto sensor = [&](unsigned char type, unsigned char number) {
        SelRecord record;
        log.GetSensorInfoFromSDR(&record, type, number);
        return record.sensorName + '/' + record.analogsensor;
    };
    EXPECT_EQ(sensor(1, 12), "first/yes");
    EXPECT_EQ(sensor(11, 2), "other/");
    EXPECT_THAT((Texts{sensor(2, 12), sensor(2, 1), sensor(0, 3), sensor(0xC0, 3)}), Each("Unspecified/Unspecified"));
}

TEST(SelLog, FoldsOnlyEventsOfOneSensorNameTypeAndDescription)
{
    IPMISelLog log;
    SelRecord records[] = {{"a", "t", "d", "1st", "yes"}, {"b", "t", "d", "2nd", "no"}, {"a", "u", "d", "3rd", "no"},
                           {"a", "t", "e", "4th", "no"},  {"a", "t", "d", "5th", "no"}, {"a", "t", "d", "6th", "no"}};
    unsigned char offset = 0x0A;
    for (SelRecord& record : records)
        log.ProcessRecord(&record, 0x2B, 0x6F, offset++);

    ASSERT_THAT(eventsIn(log), ElementsAre("3 x a", "1 x b", "1 x a", "1 x a"));
    EXPECT_THAT(*log.GetRecord(0), FieldsAre("a", "t", "d", "1st", "6th", "3", "yes", "6F", "A", "A", "2B"));
}

TEST(SelLog, FollowsTheChainAsFarAsItCanBeRead)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithThreeEvents();
    IPMISelLog log;
    log.GetSensorInfo();
    bmc.takeRequests();
    log.ReadSelLog();
    EXPECT_THAT(eventsIn(log), ElementsAre("2 x CPU 1", "1 x PS 1"));
    EXPECT_THAT(bmc.takeRequests(), ElementsAre("0a43 0000000000ff", "0a43 0000ff0000ff", "0a43 0000000100ff"));

    const std::string entry = "ff00 02 00000000 2000 04 08 11 6f 01 ff";
    const struct {
        std::optional<std::string> secondReply;
        std::string complaint;
    } cases[] = {
        {std::nullopt, "IPMI Firmware - driver not installed\n"},
        {bytesOf("cb 0001" + entry + "ff"), "IPMI Get SEL entry failed\n"},
        {bytesOf("00 0001" + entry), "IPMI Get SEL entry failed\n"},
        // The chain leads back to this entry, to the first one, and to the first one's own id.
        {bytesOf("00 ff00" + entry + "ff"), ""},
        {bytesOf("00 0000" + entry + "ff"), ""},
        {bytesOf("00 0100" + entry + "ff"), ""},
    };
    for (const auto& c : cases) {
        bmc.script = [&](const Request& request, Reply& reply) {
            if (request.data[2] == '\xFF')
                reply.bytes = c.secondReply;
        };
        const bool readable = c.complaint.empty();
        EXPECT_EQ(debugOutputOf([&] { log.ReadSelLog(); }), c.complaint);
        EXPECT_EQ(eventsIn(log), (readable ? Texts{"1 x CPU 1", "1 x PS 1"} : Texts{"1 x CPU 1"}));
        EXPECT_EQ(columnOf(log.GetSelLogDump(), "RecordID"), (readable ? Texts{"1", "FF"} : Texts{}));
    }
}

TEST(SelLog, IsNotReadUntilThereIsASensorSummary)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithThreeEvents();
    IPMISelLog log;
    bmc.script = answering(0x0601, std::nullopt);
    log.ReadSelLog();
    EXPECT_THAT(bmc.takeRequests(), ElementsAre("0601"));

    bmc.script = nullptr;
    log.ReadSelLog();
    EXPECT_EQ(log.GetRecordCount(), 2u);
}

TEST(SelLog, DumpsTheRawCodesWithoutLoadingOrFoldingAnything)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithThreeEvents();
    IPMISelLog log;
    const std::string dump = log.GetSelLogDump();
    EXPECT_THAT(columnOf(dump, "Assertion"), ElementsAre("0", "1", "1"));
    EXPECT_THAT(columnOf(dump, "EventType"), ElementsAre("1", "6F", "1"));
    EXPECT_THAT(columnOf(dump, "sensorName"), Each("Unspecified"));
    EXPECT_EQ(log.GetRecordCount(), 0u);
    EXPECT_FALSE(theMachine().hasFile("ipmisellogdump.xml"));

    log.GetSensorInfo();
    bmc.events.resize(1);
    debugOutputOf([&] { log.GetSelLogDump(); });
    EXPECT_EQ(theMachine().readFile("ipmisellogdump.xml"),
              XmlObject(R"(<structure name="IpmiSel" caption="System Event Log"><structure name="log">
        <property name="RecordID" value="1"/><property name="RecordType" value="2"/>
        <property name="SensorType" value="1"/><property name="SensorNumber" value="10"/>
        <property name="EventType" value="1"/><property name="Assertion" value="0"/>
        <property name="Offset" value="9"/><property name="EventData1" value="5"/>
        <property name="EventData2" value="5B"/><property name="EventData3" value="5A"/>
        <property name="Description" value="Upper Critical - going high"/><property name="sensorName" value="CPU 1"/>
        </structure></structure>)")
                  .GetXmlString());

    bmc.events.clear();
    EXPECT_EQ(log.GetSelLogDump(), "");
}

TEST(SelLog, ClearingAsksForProgressForUpToAMinute)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithThreeEvents();
    const std::vector<ScriptedBmc::Event> events = bmc.events;
    IPMISelLog log;
    for (const int steps : {0, 2, 120, 121}) {
        bmc.events = events;
        bmc.erasureSteps = steps;
        log.ReadSelLog();
        bmc.takeRequests();

        const int queries = std::min(steps, 120);
        EXPECT_EQ(timeOf([&] { log.ClearSelLog(); }), (1 + queries) * 500ms);
        std::vector<Matcher<std::string>> expected{"0a42", EndsWith("01434c52aa")};
        expected.insert(expected.end(), queries, EndsWith("01434c5200"));
        EXPECT_THAT(bmc.takeRequests(), ElementsAreArray(expected));
        EXPECT_EQ(log.GetRecordCount(), steps <= 120 ? 0u : 2u) << steps;
    }
}

TEST(SelLog, AFailedClearKeepsTheSummaries)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithThreeEvents();
    IPMISelLog log;
    log.ReadSelLog();
    const struct {
        unsigned command;
        std::optional<std::string> reply;
        const char* complaint;
    } cases[] = {
        {0x0A42, std::nullopt, "IPMI Firmware - driver not installed\n"},
        {0x0A42, "81", "IPMI ReserveSEL - Clear SEL in progress\n"},
        {0x0A42, "c1", "IPMI ReserveSEL - SEL Reserve failed\n"},
        {0x0A47, std::nullopt, "IPMI Firmware - driver not installed\n"},
        {0x0A47, "c5", "IPMI ClearSEL - Clear SEL failed - C5 \n "},
        {0x0A47, "00 f0", "IPMI ClearSEL - Clear SEL did not complete\n"},
    };
    for (const auto& c : cases) {
        bmc.script = answering(c.command, c.reply);
        EXPECT_EQ(debugOutputOf([&] { log.ClearSelLog(); }), c.complaint);
        EXPECT_EQ(log.GetRecordCount(), 2u);
    }
}

} // namespace
} // namespace vex::test
