/*
 * Exercises the event log from both ends: records placed in the simulated driver are read back
 * through the facade or as XML, and what the hwxKel functions write is compared with the raw bytes
 * that reach the driver. The EventLog fixture fixes the time zone and supplies helpers that read
 * the log afresh on each call, so a test can alter the driver between two reads. The catalogue is
 * checked first, because decoding a record depends on the record types it holds. Reading,
 * rendering and writing follow, with their limits and failures.
 */
#include "tests/health/HealthTest.h"

#include "health/KelXmlInterface.h"
#include "model/Mappers.h"
#include "model/Types.h"

#include <algorithm>
#include <climits>

namespace vex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class EventLog : public HealthTest {
protected:
    // Walks the log by index until the facade returns null, so the result is whatever the latest
    // read left behind. If the device can't be opened, that is still the outcome of the read
    // before.
    std::vector<unsigned> readNumbers()
    {
        facade.readLog();
        std::vector<unsigned> numbers;
        for (int index = 0; KELRecord* record = facade.getKELRecord(index); ++index)
            numbers.push_back(record->getEventNumber());
        return numbers;
    }

    /// The caption of the log's only record, and its properties other than those of the header.
    static std::string describeOnlyRecord()
    {
        // Asking for the XML reads the log again. On an empty log at(0) throws, which fails the
        // test instead of giving an empty description.
        const XmlObject record = XmlObject(hwxKelGetLog(false)).GetObjects().at(0);
        std::string text = record.GetAttributeValue("caption");
        for (const std::string& value : propertiesOf(record)) {
            // Properties arrive as name=value, so "Fan Id=5" is judged by "Fan Id" but appended
            // whole.
            const std::string name = value.substr(0, value.find('='));
            if (name != "Severity" && name != "Count" && !name.ends_with("Update"))
                text += ", " + value;
        }
        return text;
    }

    /// The machine's calendar begins at 22:13 UTC on 14 November 2023.
    const std::string now{20, 23, 11, 15, 9, 43};

private:
    // Far from UTC, so that a stamp in any but local time shows.
    ScopedVariable m_zone{"TZ", "XXX-11:30"};
};

// The catalogue

TEST_F(EventLog, TheCatalogueIsBuiltOnFirstUseAndHoldsEveryClass)
{
    // Class 3 is part of the catalogue, as the list below shows, yet it isn't found here:
    // classById only looks, while classCount builds the catalogue first. Swapping the two lines
    // would make this check fail.
    EXPECT_EQ(facade.classById(3), nullptr);
    EXPECT_EQ(facade.classCount(), 21u);

    // Each entry is a class id and its number of record types. Classes 12 and 32 have none, and
    // the counts add up to 121, the number of records that the next test expects.
    std::string sizes;
    for (KELClass* eventClass : elementsOf(facade.getClasses()))
        sizes += std::to_string(eventClass->getID()) + ':' + std::to_string(eventClass->nRecordTypes()) + ' ';
    EXPECT_EQ(sizes,
              "2:9 3:10 4:1 5:2 6:1 7:4 8:1 9:9 10:1 11:17 12:0 13:3 14:4 15:39 17:4 18:3 19:6 20:2 32:0 33:2 34:3 ");
    EXPECT_EQ(facade.classById(0), nullptr);
}

TEST_F(EventLog, EveryRecordTypeRendersWithItsHeader)
{
    // The type at position i gets record number i + 1, and the log is read in ascending order of
    // number, so recordTypes[i] and the i-th rendered record belong together.
    std::vector<KELRecordType*> recordTypes;
    for (KELClass* eventClass : elementsOf(facade.getClasses())) {
        for (KELRecordType* type : elementsOf(eventClass->getRecordTypes())) {
            recordTypes.push_back(type);
            driver.addRecord({static_cast<std::uint32_t>(recordTypes.size()),
                              static_cast<std::uint16_t>(eventClass->getID()),
                              static_cast<std::uint16_t>(type->getCode()), std::string(228, 'x')});
        }
    }

    const XmlObject table(hwxKelGetLog(false));
    ASSERT_EQ(table.GetObjects().size(), 121u);
    int withChassis = 0;
    for (std::size_t i = 0; i < recordTypes.size(); ++i) {
        const XmlObject& record = table.GetObjects()[i];
        StructMetaData& definition = *recordTypes[i]->getStruct();
        const bool hasChassis = definition.getProperty("Chassis");
        withChassis += hasChassis;

        SCOPED_TRACE(definition.getName());
        EXPECT_EQ(record.GetAttributeValue("code"), definition.getName());
        // The definition counts "Chassis" as one property, but the table shows it flat as Chassis
        // Id, Chassis Port and Chassis Type: three objects in place of one, hence two more.
        EXPECT_EQ(record.GetObjects().size(), definition.propertyCount() + (hasChassis ? 2 : 0));
        EXPECT_EQ(record.GetProperty("Severity"), "Caution");
        // The payload is made of the letter x, whose ASCII code is 120, and the port is one byte
        // of it.
        EXPECT_EQ(record.GetProperty("Chassis Port"), hasChassis ? "120" : "");
    }
    EXPECT_EQ(withChassis, 40);
}

// Writes each empty record in two ways. Field by field, a byte that two fields share is counted
// twice; as a whole structure it is counted once. The two results therefore differ where fields
// overlap.
TEST_F(EventLog, OnlyOneRecordTypeHasFieldsThatOverlap)
{
    // How many bytes writing the empty value sets to zero.
    const auto bytesSetBy = [](Mapper& mapper, Data* value) {
        // A dot marks a byte that was not written, while empty values write zeros. The buffer is
        // new for each call, so zeros from an earlier field can't be counted again.
        std::string request(sizeof(_DRIVER_REQUEST), '.');
        mapper.writeToStruct(request.data(), value, 0);
        return std::ranges::count(request, '\0');
    };

    std::vector<std::string> overlapping;
    for (KELClass* eventClass : elementsOf(facade.getClasses())) {
        for (KELRecordType* type : elementsOf(eventClass->getRecordTypes())) {
            const std::unique_ptr<KELRecord> record(facade.createKELRecord(eventClass->getID(), type->getCode()));
            std::ptrdiff_t sum = 0;
            // The cast to a reference throws std::bad_cast if a property has no mapper to offer,
            // so such a property can't drop out of the sum unnoticed.
            for (PropertyData* property : elementsOf(record->getStruct()->getProperties()))
                sum += bytesSetBy(*dynamic_cast<PropertyMetaDataInternal&>(*property->metaData()).mapper(),
                                  property->data());
            if (StructMapper whole(0); sum != bytesSetBy(whole, record->getStruct()))
                overlapping.push_back(type->getStruct()->getName());
        }
    }
    // The next test decodes such a record from the three bytes 02 01 10: Size takes two of them as
    // 0x1001, which is 4097, and a Slot and an Action are read as well.
    EXPECT_THAT(overlapping, ElementsAre("Config Change"));
}

TEST_F(EventLog, RecordsAreDecodedByClassAndCode)
{
    // These come from the bytes 04 02 03, in the order type, id, port.
    const std::string chassis = "Chassis Id=2, Chassis Port=3, Chassis Type=Blade Chassis";
    // Numbers are little-endian, so 34 12 gives 4660, and a character in a numeric field counts as
    // its code, so '7' gives Box=55. Surrounding white space is trimmed from a text, and 400
    // characters are cut to 228. The last two cases differ: class 300 is unknown altogether, while
    // class 3 is known but has no code 3.
    const struct {
        std::uint16_t eventClass, code;
        std::string payload, expected;
    } cases[] = {
        {2, 4, bytesOf("040203 05 03"), "Machine Environment Fan Removed, " + chassis + ", Fan Id=5, Fan Zone Type=3"},
        {2, 11, bytesOf("040203 05 06") + "1I7Rack",
         "Machine Environment Fan Failed SAS, Box=55, " + chassis +
             ", Chassis Name=Rack, Fan Id=5, Fan Zone Type=6, Port Id=1I"},
        {19, 8, bytesOf("040203") + "2E" + bytesOf("41 08 09") + "Rack",
         "Drive Array SAS Array Physical Error, Box=65, " + chassis +
             ", Chassis Name=Rack, Expander Number=8, Expander Physical Number=9, Port Id=2E"},
        {3, 5, bytesOf("04 03"), "Main Memory Hardware Stat, Slot=4, Status=Online"},
        {3, 7, bytesOf("02 01 10"), "Main Memory Config Change, Action=Remove, Size=4097, Slot=2"},
        {5, 2, bytesOf("01 02 63"), "CPU Non-Corrected, Slot=2, Socket=1, Type=ParseError"},
        {11, 1, bytesOf("040203 ee 02"), "Power Supply Failure, " + chassis + ", Chassis Name=, Error=Fan failure"},
        {14, 2, bytesOf("86"), "Operating System Auto Shutdown, Cause=ASR Shutdown"},
        {15, 0, " \tspaced out\r\n", "Diags Unknown, Text=spaced out"},
        {15, 255, std::string(400, 'x'), "Diags Diagnostic Note, Text=" + std::string(228, 'x')},
        {34, 25, bytesOf("040203 01 02 03 04 3412") + "E1",
         "Infrastructure Environment Enclosure Infrastructure Firmware Mismatch, " + chassis +
             ", Chassis Name=E1, Current Major=1, Current Minor=2, ICMB Number=4660, Required Major=3, Required "
             "Minor=4"},
        {300, 258, "", "Unknown Unknown, Class=300, Code=258"},
        {3, 3, "", "Unknown Unknown, Class=3, Code=3"},
    };
    for (const auto& [eventClass, code, payload, expected] : cases) {
        // The number is the same each time, so a record replaces the one before it and the log
        // keeps the single record that describeOnlyRecord needs.
        driver.addRecord({1, eventClass, code, payload});
        EXPECT_EQ(describeOnlyRecord(), expected);
    }
}

TEST_F(EventLog, AnEmptyRecordCanBeMadeOfAnyKnownType)
{
    const std::unique_ptr<KELRecordImpl> record(facade.createKELRecord(4, 1));
    EXPECT_EQ(record->getType(), facade.classById(4)->lookUpRecordType(1));
    // All bits set is the index of a record that does not come from the log.
    EXPECT_EQ(record->getIndex(), 0xFFFFFFFFu);
    EXPECT_THAT(
        valuesIn(*record->getStruct()),
        ElementsAre("Count=0", "Severity=OK", "Socket=0", "initialUpdate=0/00/00 0:00\n", "lastUpdate=0/00/00 0:00\n"));
    // Null is the answer both for an unknown code in a known class and for a class, 16, that the
    // catalogue lacks.
    EXPECT_EQ(facade.createKELRecord(4, 2), nullptr);
    EXPECT_EQ(facade.createKELRecord(16, 1), nullptr);
    EXPECT_EQ(facade.recordCount(), 0u);
    // The record is made from the catalogue alone, so no device is needed.
    EXPECT_THAT(driver.calls, IsEmpty());
}

// Reading

TEST_F(EventLog, IsReadOverGapsUntilItsSizeIsUsedUpOrAReadFails)
{
    // After 6 the reader asks once and gets 900: the driver answers with the next record there is,
    // so a gap costs no extra requests.
    for (const std::uint32_t number : {5, 6, 900})
        driver.addRecord({number, 20, 1});

    EXPECT_THAT(readNumbers(), ElementsAre(5, 6, 900));
    EXPECT_EQ(takeBlocks().size(), 4u) << "the size, and no read beyond it";
    EXPECT_EQ(facade.getKELRecord(-1), nullptr);

    // A record without payload takes 28 bytes. After the first, one byte of the 29 is left, so the
    // second is still read; then the size is used up and 900 stays unread.
    driver.claimedLogSize = 29;
    EXPECT_THAT(readNumbers(), ElementsAre(5, 6));
    // The claim exceeds what the log holds, so here the first failing read ends the loop.
    driver.claimedLogSize = 5000;
    EXPECT_THAT(readNumbers(), ElementsAre(5, 6, 900));

    // A size of 0 is set before the nodes are closed. The old records surviving the first read and
    // vanishing after the second shows that the list is replaced only once the device has opened.
    driver.claimedLogSize = 0;
    driver.nodesOpen = false;
    EXPECT_THAT(readNumbers(), ElementsAre(5, 6, 900)) << "the earlier read stays";
    driver.nodesOpen = true;
    EXPECT_THAT(readNumbers(), IsEmpty());
}

TEST_F(EventLog, ADriverThatAnswersEveryReadDoesNotHoldTheReaderForEver)
{
    std::uint8_t length = 200;
    // Refuses the request for the log's size, recognised by its fifth byte, and answers every
    // other one with a record of the chosen length.
    driver.intercept = [&](unsigned long, std::uint8_t* block) {
        block[16] = length;
        block[17] = 0;
        return block[4] == 7 ? 1 : 0;
    };
    EXPECT_EQ(readNumbers().size(), 19000u / 200) << "the size that is assumed";

    length = 8;
    // This gives 2375 records, more than the 2340 allowed below, so a length of 8 is limited by
    // size alone.
    EXPECT_EQ(readNumbers().size(), 19000u / 8) << "only empty records are counted against the limit";

    // Records of length 0 never use up the size, so a limit on their number has to end the loop.
    length = 0;
    EXPECT_EQ(readNumbers().size(), 65535u / 28) << "as many records as any log could hold";
}

TEST_F(EventLog, TheTableShowsEachRecordFlat)
{
    driver.addRecord({3, 20, 2, "", 15, 300});
    // The number exceeds INT_MAX and must appear unsigned. Severity 1 has no word and becomes
    // ParseError, and the brackets in the name must be escaped. The flattened chassis fields stand
    // where "Chassis" sorts, so Chassis Type precedes Chassis Name.
    driver.addRecord({4000000000, 2, 1, bytesOf("010203 04 08 5a") + "Rack <1>", 1});

    EXPECT_EQ(hwxKelGetLog(false), R"(<structure name="kelLog">
  <structure name="kelRecord3" caption="Unrecoverable System Error BINIT" eventNumber="3" class="Unrecoverable System Error" code="BINIT" index="0">
    <property name="Count" caption="Count" value="300"/>
    <property name="Severity" caption="Severity" value="Failed"/>
    <property name="initialUpdate" caption="initialUpdate" value="3/07/2009 14:05"/>
    <property name="lastUpdate" caption="lastUpdate" value="12/31/2010 9:00"/>
  </structure>
  <structure name="kelRecord4000000000" caption="Machine Environment Overheat" eventNumber="4000000000" class="Machine Environment" code="Overheat" index="1">
    <property name="Chassis Id" caption="Chassis Id" value="2"/>
    <property name="Chassis Port" caption="Chassis Port" value="3"/>
    <property name="Chassis Type" caption="Chassis Type" value="Main system or external slots"/>
    <property name="Chassis Name" caption="Chassis Name" value="Rack &lt;1&gt;"/>
    <property name="Count" caption="Count" value="1"/>
    <property name="Fan Zone Type" caption="Fan Zone Type" value="Ambient"/>
    <property name="Severity" caption="Severity" value="ParseError"/>
    <property name="Temp" caption="Temp" value="90"/>
    <property name="Zone Id" caption="Zone Id" value="4"/>
    <property name="initialUpdate" caption="initialUpdate" value="3/07/2009 14:05"/>
    <property name="lastUpdate" caption="lastUpdate" value="12/31/2010 9:00"/>
  </structure>
</structure>
)");

    driver.addRecord({1, 20, 1});
    EXPECT_EQ(hwxKelGetLog(true), "<structure name=\"kelLog\"/>\n");
    EXPECT_EQ(getFacade()->recordCount(), 3u) << "it was read all the same";
}

TEST_F(EventLog, TypesAreDescribedByTheirKind)
{
    // The full range of int is no restriction, so min and max are left out for it. Spaces are
    // dropped from the names, and the string type adds no element.
    IntegerMetaDataImpl whole("Whole Int", INT_MIN, INT_MAX);
    XmlObject element;
    element.SetTag("types");
    for (MetaData* type :
         std::initializer_list<MetaData*>{types->cpuCorrectableType, types->doubleWordType, &whole, types->stringType})
        kelXmlInterface.addType(element, type);

    EXPECT_EQ(element.GetXmlString(), R"(<types>
  <parameterType name="CpuCorrectableType" type="ENUM">
    <option value="ECCCache">ECC Cache</option>
  </parameterType>
  <parameterType name="DoubleWord" type="int" min="0" max="4294967295"/>
  <parameterType name="WholeInt" type="int"/>
</types>
)");
}

// Writing

TEST_F(EventLog, AnAppendedRecordHoldsItsTextAndThePresentTime)
{
    hwxKelAppend("Hi");
    hwxKelAddDiagnosticRecord(0x102, "", DiagnosticFailed);
    hwxKelAddDiagnosticRecord(3, "", SEVERITY{2});

    const std::vector<std::string> blocks = takeBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    // The record starts at offset 16 with its length: 28 bytes of header, the text, and two more.
    // "Hi" gives 32, or 0x20, and an empty text 30, or 0x1e. An appended record is sent with
    // number 0.
    EXPECT_EQ(blocks[0].substr(0, 28), bytesOf("32000000 01000000 00000000 00000000 2000 00000000 00 02 2100 0200"));
    EXPECT_EQ(blocks[0].substr(28), padded(now + now + bytesOf("01000000") + "Hi", 60));
    EXPECT_EQ(blocks[1].substr(16, 12), bytesOf("1e00 00000000 00 0f 0f00 0201"));
    EXPECT_EQ(blocks[2].substr(16, 12), bytesOf("1e00 00000000 00 02 0f00 0300"));
}

TEST_F(EventLog, ALongTextIsCut)
{
    hwxKelAppend(std::string(218, 'a'));
    // At 218 characters the text fits whole, but from 219 only 217 are kept, so the longer text
    // leaves the shorter record.
    hwxKelAppend(std::string(219, 'b'));
    EXPECT_EQ(driver.log.at(1).substr(28), padded(std::string(218, 'a'), 220));
    EXPECT_EQ(driver.log.at(2).substr(28), padded(std::string(217, 'b'), 219));
}

TEST_F(EventLog, AChangeTouchesOnlyItsFieldAndTheLastUpdate)
{
    driver.addRecord({4, 15, 1, "first", 9, 0xFFFFFFFF});
    driver.addRecord({8, 15, 1, "second", 9, 255});
    auto expected = driver.log;

    hwxKelIncrementCount(4);
    hwxKelIncrementCount(8);
    hwxKelChangeSeverity(8, KEL::SeverityRepaired);

    // The count is an unsigned 32-bit number: 0xFFFFFFFF wraps to 0, and 255 carries into the
    // second byte.
    expected[4].replace(24, 4, bytesOf("00000000"));
    expected[8].replace(24, 4, bytesOf("00010000"));
    expected[8][7] = 6;
    for (auto& [number, bytes] : expected)
        bytes.replace(18, 6, now);
    EXPECT_EQ(driver.log, expected);
}

TEST_F(EventLog, SomeChangesAreNotWritten)
{
    driver.addRecord({4, 15, 1, "a note", 2});
    driver.addRecord({8, 15, 1, "follows a gap"});
    driver.addRecord({9, 15, 1, std::string(229, 'x')});
    const auto before = driver.log;

    hwxKelChangeSeverity(4, KEL::SeverityFailed);
    // Asked for 5, the driver answers with 8, whose number doesn't match. Record 9 has 229 bytes
    // of payload, one more than is read, and 10 does not exist. With the single call for 4, whose
    // severity 2 is kept, that makes 1 + 3 * 2 = 7 reads.
    for (const int number : {5, 9, 10}) {
        hwxKelIncrementCount(number);
        hwxKelChangeSeverity(number, KEL::SeverityFailed);
    }
    EXPECT_EQ(driver.log, before);
    EXPECT_EQ(driver.calls.size(), 7u) << "only the reads";
}

TEST_F(EventLog, ARecordCanBeChangedWhileTheCallerHoldsTheFacade)
{
    driver.addRecord({1, 20, 1});
    // The change must succeed on a thread that already holds the global mutex. The count goes from
    // 1 to 2.
    const MutexLock lock(facade.getGlobalMutex(), kLockTimeOut, __LINE__);
    facade.incrementKELCount(1);
    EXPECT_EQ(driver.log.at(1).at(24), 2);
}

TEST_F(EventLog, AClearCarriesALengthButNoRecord)
{
    hwxKelClear();
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(bytesOf("38000000 05000000"), 94)));
}

TEST_F(EventLog, FailedWritesShowInTheDebugOutput)
{
    const std::function<void()> writes[] = {hwxKelClear, [] { hwxKelAppend("lost"); }};
    driver.refuseEverything();
    for (const auto& write : writes)
        EXPECT_THAT(debugOutputOf(write), EndsWith("\nioctl failed\n"));

    // An int is not a std::exception, so no message can be taken from it and a general one is
    // printed.
    driver.intercept = [](unsigned long, std::uint8_t*) -> int { throw 7; };
    EXPECT_THAT(debugOutputOf(hwxKelClear), EndsWith("\nunknown error\n"));

    // The interceptor would still throw, but opening comes before any request, so its failure is
    // what gets reported.
    driver.nodesOpen = false;
    for (const auto& write : writes)
        EXPECT_THAT(debugOutputOf(write), EndsWith("\ncouldn't open /dev/cevt\n"));
}

} // namespace
} // namespace vex::test
