/*
 * Compares what the library learns from the management controller with what ipmitool reports: a
 * raw reply, the sensors and the event log. Both sides are first brought to the same text and then
 * compared as lists, so order counts as well as content. The event test writes its own entries
 * through ipmitool and clears the log through the library.
 */
#include "tests/guest/Guest.h"

#include "core/Strings.h"
#include "ipmi/SelXmlInterface.h"
#include "ipmi/VmIpmiSensorInfo.h"

using namespace testing;
using namespace vex::test;

namespace {

TEST(Ipmi, RepliesAreThoseThatIpmitoolGets)
{
    ASSERT_TRUE(hwxIsIpmiAvailable());
    // The same two bytes go to ipmitool below; the null pointer and zero length mean a request
    // without data.
    IPMI_CMD_REQUEST request{0x06, 0x01, nullptr, 0};
    IPMI_CMD_RESPONSE response;
    ASSERT_TRUE(hwxSendRequestIpmi(&request, &response));
    std::string deviceId;
    // Builds ipmitool's layout, a space before each byte and lower-case digits, so the replies can
    // be compared as text.
    for (int i = 0; i < response.dataLength; ++i)
        deviceId += strprintf(" %02x", response.data[i]);
    EXPECT_EQ(deviceId + '\n', outputOf("ipmitool raw 0x06 0x01"));

    request.command = 0x7E;
    // The call succeeds although the command is refused. Its result tells that a reply came; the
    // refusal itself is in the completion code.
    ASSERT_TRUE(hwxSendRequestIpmi(&request, &response));
    EXPECT_EQ(response.completionCode, 0xC1); // no such command
}

TEST(Ipmi, SensorsAreThoseThatIpmitoolLists)
{
    // name | number | status | entity.instance | reading
    std::vector<std::string> expected;
    for (const std::string& line : linesOf("ipmitool sdr elist")) {
        // Keeps name, number and entity. Status and reading are left out.
        const std::vector<std::string> fields = split(line, '|');
        expected.push_back(fields.at(0) + ' ' + fields.at(1) + ' ' + fields.at(3));
    }
    // Fixes the number, since two empty lists would also be equal.
    ASSERT_THAT(expected, SizeIs(8));

    const XmlObject summary(hwxGetIPMISummary());
    std::vector<std::string> found;
    for (const XmlObject& sensor : summary.GetObjects()) {
        // The attribute is a decimal text, while ipmitool prints two hexadecimal digits and an h:
        // "16" becomes "10h".
        found.push_back(sensor.GetAttributeValue("value") +
                        strprintf(" %02Xh ", std::stoi(sensor.GetAttributeValue("sensornumber"))) +
                        sensor.GetAttributeValue("entityid") + '.' + sensor.GetAttributeValue("entityinstance"));
    }
    EXPECT_EQ(found, expected);
    EXPECT_THAT(VmIpmiSensorInfo().GetSensorInfo().GetObjects(), SizeIs(8));

    // The emulator answers 0xcb for an analog sensor.
    for (const std::string attribute : {"reading", "lowerlimit", "upperlimit"})
        EXPECT_EQ(summary.GetXpathValue("property[@value='Inlet Temp']/@" + attribute), "Unknown");
    EXPECT_EQ(summary.GetXpathValue("property[@value='Memory']/@reading"), "0");
}

// Needs an empty log at its start, since it expects to find exactly its own five events.
TEST(Ipmi, EventsComeBackAsIpmitoolKnowsThemUntilTheLogIsCleared)
{
    // Sensor type and number, event type and offset. The last repeats the first.
    for (const std::string event : {"7 2 0x6f 1", "12 4 0x6f 2", "4 6 0x0a 8", "8 3 0x6f 0", "7 2 0x6f 1"})
        outputOf("ipmitool raw 0x0a 0x44  0 0 2  0 0 0 0  0x20 0 4 " + event + " 0xff 0xff");

    // id | date | time | sensor type and name | description | direction
    std::vector<std::string> expected;
    for (const std::string& line : linesOf("ipmitool sel elist")) {
        const std::vector<std::string> fields = split(line, '|');
        expected.push_back(fields.at(3) + ": " + fields.at(4));
    }
    ASSERT_THAT(expected, SizeIs(5));
    // The library folds the fifth event into the record of the first, so ipmitool's last line has
    // no record of its own to match.
    expected.pop_back();

    const XmlObject table(hwxSelGetLog(false));
    std::vector<std::string> found;
    std::string counts;
    for (const XmlObject& record : table.GetObjects()) {
        found.push_back(record.GetProperty("sensorType") + ' ' + record.GetProperty("sensorName") + ": " +
                        record.GetProperty("description"));
        counts += record.GetProperty("count");
    }
    EXPECT_EQ(found, expected);
    // The counts are strung together in the order of the records: two for the repeated event, then
    // one for each of the other three.
    EXPECT_EQ(counts, "2111");

    hwxSelClear();
    EXPECT_THAT(outputOf("ipmitool sel elist 2>&1"), HasSubstr("SEL has no entries"));
    // Asks the library as well, so a list it still held from before the clearing would show.
    EXPECT_THAT(XmlObject(hwxGetSelFilteredList()).GetObjects(), IsEmpty());
}

} // namespace
