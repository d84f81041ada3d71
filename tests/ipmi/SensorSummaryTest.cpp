/*
 * Feeds scripted controller records to the sensor code and checks the XML, files, debug text and
 * requests that come out. hwxGetIPMISummary stores its result in ipmisensors.xml and answers later
 * calls from that file, whereas IpmiSensorInfo asks the controller again on each read, so the loop
 * that changes replies uses the latter. Offsets into a record's body count from behind its
 * five-byte header.
 */
#include "ipmi/IpmiSensorInfo.h"
#include "tests/ipmi/IpmiTestBed.h"

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace vex::test {
namespace {

using namespace testing;

double converted(std::string_view unitsToExponents, unsigned char raw)
{
    // The ten bytes given land at offsets 15 to 24. Everything around them is 0xFF, so a field
    // read from a wrong place meets set bits instead of harmless zeros.
    std::string body = std::string(15, '\xFF') + bytesOf(unitsToExponents);
    body.resize(64, '\xFF');
    return IpmiSensorInfo().GetConvertedSensorReading(reinterpret_cast<IPMI_FULL_SENSOR_RECORD*>(body.data()), raw);
}

TEST(SensorSummary, DescribesEachSensorAndAsksForNothingElse)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    std::string& body = bmc.records[0].body;
    // The set high bits here and in the instance byte below must be masked off: 0xF2 has to read
    // as 2 and 0x85 as 5.
    body[1] = '\xF2';  // LUN 2
    body[4] = '\x85';  // instance 5
    // 0x2D is 0010 1101: bits 3 to 5 hold 5, bits 1 and 2 hold 2, and the two top bits, being 0,
    // leave the reading unsigned.
    body[15] = '\x2D'; // rate 5, modifier 2

    EXPECT_EQ(hwxGetIPMISummary(), XmlObject(R"(<structure name="IpmiSensorSummary">
        <property name="IpmiSensor1" analogsensor="yes" recordId="3" ReservationId="257" value="CPU 1" reading="45.00"
            lowerlimit="5.00" upperlimit="90.00" baseunitcode="1" baseunit="degrees C" unitmodifier="2" rate="5"
            sensortypecode="1" sensortype="Temperature" sensorlun="2" sensorownerid="32" sensornumber="16"
            entityinstance="5" entityid="3" entityname="Processor"/>
        <property name="IpmiSensor2" analogsensor="no" recordId="256" ReservationId="257" value="PS 1" reading="129"
            sensortypecode="8" sensortype="Power Supply" sensorlun="0" sensorownerid="32" sensornumber="17"
            entityinstance="1" entityid="10" entityname="Power Supply"/>
        </structure>)")
                                       .GetXmlString());
    // The data of 0a23 is reservation, record id, offset and count, low bytes first. Each record
    // costs a five-byte header read, then one for the body: 0x30 is the 48 bytes of "CPU 1".
    // Record 0x00FF is dropped after its header, and the discrete sensor 0x11 is not asked for
    // thresholds.
    EXPECT_THAT(bmc.takeRequests(),
                ElementsAre("0601", "0a20", "0a22", "0a23 010100000005", "0a23 010103000530", "042d 10", "0427 10",
                            "0a23 0101ff000005", "0a23 010100010005", "0a23 01010001051f", "042d 11"));
    EXPECT_FALSE(theMachine().hasFile("ipmisensordump.xml"));
}

TEST(SensorSummary, ConvertsByTheFormulaOfTheRecord)
{
    // The result is L((M * raw + B * 10^Bexp) * 10^Rexp). M and B are signed ten-bit numbers whose
    // top two bits lead the second byte, so 00 80 is -512. Exponents e1 mean Rexp -2 and Bexp 1:
    // (2 * 100 + 3 * 10) / 100 = 2.3. Format c0 marks a sensor without analog readings and yields
    // 0.
    const struct {
        const char* fields; // format, two units, linearization, M, B, accuracy, exponents
        unsigned char raw;
        double value;
    } cases[] = {
        {"3f 0000 00 013f 003f ff 00", 0xFF, 255},      {"40 0000 00 0100 0000 00 00", 0xFF, 0},
        {"40 0000 00 0100 0000 00 00", 0x80, -127},     {"40 0000 00 0100 0000 00 00", 0x7F, 127},
        {"80 0000 00 0100 0000 00 00", 0x80, -128},     {"c0 0000 04 0100 0500 00 00", 0x10, 0},
        {"00 0000 00 0080 0000 00 00", 1, -512},        {"00 0000 00 ff40 ffc0 00 00", 2, 1021},
        {"00 0000 00 0200 0300 00 e1", 100, 2.3},       {"00 0000 00 0200 0500 00 7f", 1, 2.5e7},
        {"00 0000 00 0100 0000 00 80", 1, 1e-8},        {"00 0000 01 0100 0000 00 00", 10, 2.302585093},
        {"00 0000 02 0100 0000 00 00", 100, 2},         {"00 0000 03 0100 0000 00 00", 32, 5},
        {"00 0000 04 0100 0000 00 00", 2, 7.389056099}, {"00 0000 05 0100 0000 00 00", 3, 1000},
        {"00 0000 06 0100 0000 00 00", 5, 32},          {"00 0000 07 0100 0000 00 00", 8, 0.125},
        {"00 0000 88 0100 0000 00 00", 5, 25},          {"00 0000 09 0100 0000 00 00", 5, 125},
        {"00 0000 0a 0100 0000 00 00", 81, 9},          {"80 0000 0b 0100 0000 00 00", 0xE5, -3},
        {"00 0000 0c 0100 0000 00 00", 5, 5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(converted(c.fields, c.raw), c.value, 1e-9 * std::abs(c.value)) << c.fields;
    // The reciprocal of 0 is compared for equality because a tolerance scaled from infinity would
    // be infinite as well.
    EXPECT_EQ(converted("00 0000 07 0100 0000 00 00", 0), INFINITY);
}

TEST(SensorSummary, InventsNoValueThatTheControllerDidNotGive)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    // A reply starts with its completion code. For 042D the reading and a flag byte follow, where
    // bit 5, set in e0, makes the reading invalid. For 0427 a mask and six limits follow: bit 1
    // covers the second limit, reported as the lower one, and bit 4 the fifth, the upper one. Mask
    // 2d has neither bit, and a limit cut off the reply stays unknown even if its bit is set.
    const struct {
        unsigned command;
        std::optional<std::string> reply;
        const char* values; // reading and limits of the analog sensor, reading of the discrete one
    } cases[] = {
        {0x042D, std::nullopt, "Unknown 5.00 90.00 Unknown"},
        {0x042D, "cb 2d c0 01", "Unknown 5.00 90.00 Unknown"},
        {0x042D, "00 2d e0 01", "Unknown 5.00 90.00 Unknown"},
        {0x042D, "00", "Unknown 5.00 90.00 Unknown"},
        {0x042D, "00 2d c0", "45.00 5.00 90.00 Unknown"},
        {0x0427, std::nullopt, "45.00 Unknown Unknown 129"},
        {0x0427, "d3 3f 01 02 03 04 05 06", "45.00 Unknown Unknown 129"},
        {0x0427, "00 2d 01 02 03 04 05 06", "45.00 Unknown Unknown 129"},
        {0x0427, "00 10 01 02 03 04 05 06", "45.00 Unknown 5.00 129"},
        {0x0427, "00 02 01 02 03 04 05 06", "45.00 2.00 Unknown 129"},
        {0x0427, "00 3f 01 02 03 04", "45.00 2.00 Unknown 129"},
    };
    for (const auto& c : cases) {
        bmc.script = answering(c.command, c.reply);
        const XmlObject summary = IpmiSensorInfo().GetSensorInfo();
        const Texts readings = attributesOf(summary, "reading");
        EXPECT_EQ(readings.at(0) + ' ' + attributesOf(summary, "lowerlimit").at(0) + ' ' +
                      attributesOf(summary, "upperlimit").at(0) + ' ' + readings.at(1),
                  c.values)
            << c.reply.value_or("silence");
    }
}

TEST(SensorSummary, TranslatesOnlyItsWordsForCodesBeyondTheTables)
{
    RUN_IN_OWN_PROCESS();
    translateToGerman({{"Unknown", "Unbekannt"}, {"Unknown entity", "Unbekanntes Teil"}, {"Battery", "Batterie"}});
    // Type 41, entity 53 and unit 90 are the last known codes. One step beyond, type and unit lose
    // their number to the translated word, but the entity keeps its 54. "Battery" stays English
    // although a translation exists.
    addBmc().records = {{1, 1, fullSensor({.number = 1, .name = "last", .type = 41, .entity = 53, .unit = 90})},
                        {2, 1, fullSensor({.number = 2, .name = "beyond", .type = 42, .entity = 54, .unit = 91})}};

    const XmlObject summary = IpmiSensorInfo().GetSensorInfo();
    EXPECT_THAT(attributesOf(summary, "sensortypecode"), ElementsAre("41", "Unbekannt"));
    EXPECT_THAT(attributesOf(summary, "sensortype"), ElementsAre("Battery", "Unbekannt"));
    EXPECT_THAT(attributesOf(summary, "baseunitcode"), ElementsAre("90", "Unbekannt"));
    EXPECT_THAT(attributesOf(summary, "baseunit"), ElementsAre("uncorrectable error", "Unbekannt"));
    EXPECT_THAT(attributesOf(summary, "entityid"), ElementsAre("53", "54"));
    EXPECT_THAT(attributesOf(summary, "entityname"), ElementsAre("Real Time Clock (RTC)", "Unbekanntes Teil"));
}

TEST(SensorSummary, ANameEndsAtAZeroByteWithItsRecordOrAfter19Bytes)
{
    RUN_IN_OWN_PROCESS();
    const std::string named = fullSensor({.number = 1, .name = "A<&\">"});
    // The length byte in the record says 5 and is not obeyed: the appended "+" still belongs to
    // the name. The third name has 5 + 18 characters and is cut to 19. Records too short to reach
    // the name at offset 43 are still listed, with an empty one.
    addBmc().records = {{1, 1, named + "+"},
                        {2, 1, named + '\0' + "+"},
                        {3, 1, named + "678901234567890123"},
                        {4, 1, named.substr(0, 8)},
                        {5, 2, ""},
                        {6, 1, named + "\xFE  \x01+"}}; // No XML document can hold the control character.

    // The second round reads the stored file, so the markup characters and the byte 0xFE must
    // survive being written and parsed again.
    for (const char* source : {"controller", "cache"}) {
        EXPECT_THAT(attributesOf(XmlObject(hwxGetIPMISummary()), "value"),
                    ElementsAre("A<&\">+", "A<&\">", "A<&\">67890123456789", "", "", "A<&\">\xFE  "))
            << source;
    }
}

TEST(SensorSummary, CountsEveryFanWithAReadingAndKeepsTheFirstTwenty)
{
    RUN_IN_OWN_PROCESS();
    ScriptedBmc& bmc = addBmcWithSensors();
    for (std::uint8_t number = 101; number <= 130; ++number) {
        bmc.records.push_back({number, 1, fullSensor({.number = number, .name = "Fan", .type = 4, .unit = 18})});
        bmc.readings[number] = {0, static_cast<char>(number), 0};
    }
    // Without a reading, fan 101 is listed but not counted: 29 fans are detected, while the dump
    // holds 2 + 30 objects. It leaves no gap either, so fan 102 is element 0 and fan 121 element
    // 19.
    bmc.readings.erase(101);

    IpmiSensorInfo reader;
    reader.SetNumberOfSystemFanSensors(7);
    EXPECT_THAT(debugOutputOf([&] { reader.GetSensorInfo(); }),
                AllOf(HasSubstr("Adding Fan to Composite System Fans Sensor\nSystem Fan Speed is 102.00 RPM (0) \n"),
                      EndsWith("Detected 29 IPMI System Fan sensors \n"
                               "Creating IPMI sensors XML file: ipmisensordump.xml\n")));
    EXPECT_EQ(reader.systemFanReadings[0], 102);
    EXPECT_EQ(reader.systemFanReadings[19], 121);
    EXPECT_EQ(XmlObject(theMachine().readFile("ipmisensordump.xml")).GetObjects().size(), 32u);

    // A full read restarts the count, which is why the 7 set above is gone. A single read adds to
    // it, giving 29 + 1.
    reader.GetSingleSensorInfo(102);
    EXPECT_EQ(reader.GetNumberOfSystemFanSensors(), 30);
}

TEST(SensorSummary, ReadsASingleSensorByItsRecordId)
{
    RUN_IN_OWN_PROCESS();
    addBmcWithSensors();
    IpmiSensorInfo reader;
    for (const int withoutSensor : {0x00FF, 0x0004, 0xFFFF}) {
        // Only the low 16 bits select the record: 0x10100 becomes 0x0100, which is 256. This
        // successful read also fills test1.xml, so that the failing one after it can be seen to
        // empty the file.
        EXPECT_EQ(reader.GetSingleSensorInfo(0x10100), "129");
        EXPECT_THAT(theMachine().readFile("test1.xml"),
                    StartsWith(R"(<property name="IpmiSensor1" analogsensor="no" recordId="256" )"));
        EXPECT_EQ(reader.GetSingleSensorInfo(withoutSensor), "");
        EXPECT_EQ(theMachine().readFile("test1.xml"), "");
        EXPECT_EQ(reader.walkState, nullptr);
    }
}

TEST(SensorSummary, IsCachedOnlyOnceTheRepositoryWasReached)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_EQ(hwxGetIPMISummary(), "");
    EXPECT_FALSE(theMachine().hasFile("ipmisensors.xml"));

    ScriptedBmc& bmc = addBmcWithSensors();
    bmc.script = answering(0x0A20, "00 51 0000");
    translateToGerman({{"Possible ROM problem: IPMI SDR support detected but no SDR records found", "Keine Daten"}});
    EXPECT_THAT(hwxGetIPMISummary, ThrowsMessage<std::runtime_error>(StrEq("Keine Daten")));
    EXPECT_FALSE(theMachine().hasFile("ipmisensors.xml"));

    // The count is stored low byte first, so 00 01 means 256 records. A check of the first byte
    // alone would take the repository for an empty one.
    bmc.script = answering(0x0A20, "00 51 0001");
    const std::string summary = hwxGetIPMISummary();
    EXPECT_THAT(summary, HasSubstr("PS 1"));
    EXPECT_EQ(theMachine().readFile("ipmisensors.xml"), summary);

    // Forgets the requests so far, so that the last expectation covers just the calls answered
    // from the file, including those with an empty and a broken one.
    bmc.takeRequests();
    EXPECT_EQ(hwxGetIPMISummary(), summary);
    theMachine().writeFile("ipmisensors.xml", "");
    EXPECT_EQ(hwxGetIPMISummary(), "");
    theMachine().writeFile("ipmisensors.xml", "<structure name='");
    EXPECT_THROW(hwxGetIPMISummary(), std::runtime_error);
    EXPECT_THAT(bmc.takeRequests(), IsEmpty());
}

TEST(SensorSummary, LeavesNoHalfWrittenCacheOnAFullDisk)
{
    RUN_IN_OWN_PROCESS();
    addBmcWithSensors();
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // lets the write fail with an error as on a full disk. The hard limit is kept, so the soft one
    // can be raised again afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};

    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string summary = hwxGetIPMISummary();
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(summary, HasSubstr("PS 1"));
    EXPECT_FALSE(theMachine().hasFile("ipmisensors.xml"));
}

} // namespace
} // namespace vex::test
