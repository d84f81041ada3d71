// Enumerations, types and the builders. Who deletes what is checked by the leak and address sanitizers.
#include "model/DefinitionStream.h"
#include "model/Mappers.h"
#include "model/Types.h"
#include "tests/machine/TestBed.h"
#include "tests/model/Walking.h"

namespace vex::test {
namespace {

using testing::ElementsAre;

TEST(Enumerations, CopiesShareOnePositionAndKeepTheSourceAlive)
{
    std::map<int, char> letters{{3, 'a'}, {1, 'b'}, {2, 'c'}};
    std::optional first(createMapValuesEnumeration(letters));
    Enumeration<char> second(*first);

    EXPECT_EQ(first->nextElement(), 'b');
    first.reset();
    EXPECT_THAT(elementsOf(second), ElementsAre('c', 'a'));
    EXPECT_FALSE(second.hasMoreElements());
}

TEST(Enumerations, AChainSkipsEmptyPartsAndOutlivesTheHandlesItWasMadeFrom)
{
    std::vector<int> two{1, 2}, none, one{3};
    Enumeration<int> chain = [&] {
        Enumeration<int> parts[] = {createSimpleEnumeration(two), createSimpleEnumeration(none),
                                    createSimpleEnumeration(one)};
        return createNestedEnumeration(parts, 3);
    }();

    for (const int expected : {1, 2, 3})
        EXPECT_EQ(chain.nextElement(), expected);
    EXPECT_FALSE(chain.hasMoreElements());
    EXPECT_FALSE(chain.hasMoreElements());
    EXPECT_FALSE(createNestedEnumeration<int>(nullptr, 0).hasMoreElements());
}

TEST(MetaData, AnEnumerationFindsItsFirstEntryAndAnswersMissesNeutrally)
{
    using Value = EnumMetaDataImpl::Value;
    Value* table[] = {new Value("OK", 7), new Value("Info", 2), new Value("Again", 2), nullptr};
    EnumMetaDataImpl type("Grade", table);

    EXPECT_EQ(type.valueCount(), 3u);
    EXPECT_EQ(type.indexOfVal(2), 1u);
    EXPECT_EQ(type.nameOfIndex(2), "Again");
    EXPECT_EQ(type.valOfIndex(0), 7);
    EXPECT_EQ(type.indexOfVal(0), 0xFFFFFFFFu);
    EXPECT_EQ(type.nameOfIndex(3), "ParseError");
    EXPECT_EQ(type.valOfIndex(3), 0);
    EXPECT_EQ(dynamic_cast<IntegerMetaData*>(static_cast<MetaData*>(&type)), nullptr);
}

TEST(MetaData, AStructureSortsItsDefinitionsAndLetsGoOfAReplacedOne)
{
    StructMetaDataImpl structure("S");
    const std::unique_ptr<PropertyMetaData> replaced(PROPERTY("Count", nullptr, nullptr));
    structure.addProperty(replaced.get());
    for (const char* name : {"lastUpdate", "Zone Id", "Count", "initialUpdate"})
        structure.addProperty(PROPERTY(name, nullptr, new StringMapper(0)));

    EXPECT_NE(structure.getProperty("Count"), replaced.get());
    EXPECT_EQ(structure.getProperty("count"), nullptr);
    EXPECT_EQ(structure.propertyCount(), 4u);
    EXPECT_THAT(namesIn(structure), ElementsAre("Count", "Zone Id", "initialUpdate", "lastUpdate"));
}

TEST(TypeCatalogue, ListsItsTypesInTheOrderOfTheirMaking)
{
    const Types catalogue;
    std::string names;
    for (MetaData* type : catalogue.allTypes)
        names += type->getName() + ',';

    EXPECT_EQ(names, "Byte,Word,DoubleWord,Chassis Type,Severity Type,Zone Type,Action Type,Status Type,"
                     "Config Change Type,Cpu Correctable Type,Cpu Non-Correctable Type,Adapter Error Type,"
                     "Power Supply Error Type,Converter Type,AC Voltage Type,Power Module Error Type,"
                     "Shutdown Cause Type,YesNo Type,Fan Speed Type,string,timeStamp,Chassis,");
    EXPECT_EQ(catalogue.byteType->getMax(), 255);
    EXPECT_EQ(catalogue.wordType->getMax(), 65535);
    EXPECT_EQ(catalogue.doubleWordType->getMax(), 4294967295);
    EXPECT_EQ(catalogue.powerSupplyErrorType->nameOfIndex(0), "No Error");
    EXPECT_EQ(catalogue.yesNoType->nameOfIndex(0), "Yes");
}

TEST(TypeCatalogue, NamesTheDriversCodes)
{
    const Types catalogue;
    const struct {
        EnumMetaData* type;
        unsigned entries;
        int code;
        const char* name;
    } cases[] = {
        {catalogue.chassisType, 5, 5, "Distributive Power System"},
        {catalogue.zoneType, 16, 255, "Unknown"},
        {catalogue.actionType, 4, 2, "Unlock"},
        {catalogue.statusType, 4, 2, "Power Fault"},
        {catalogue.statusType, 4, 1, "ParseError"},
        {catalogue.configChangeType, 2, 1, "Remove"},
        {catalogue.cpuCorrectableType, 1, 1, "ECC Cache"},
        {catalogue.cpuNonCorrectableType, 6, 18, "CPU Local"},
        {catalogue.adapterErrorType, 9, 9, "PCIX Frequency Incompatible"},
        {catalogue.powerSupplyErrorType, 12, 12, "Giveup On Startup"},
        {catalogue.powerModuleErrorType, 1, 0, "General Failure"},
        {catalogue.converterType, 3, 3, "IO"},
        {catalogue.acVoltageType, 5, 4, "Brown Out"},
        {catalogue.shutdownCauseType, 7, 133, "Software Power Down"},
        {catalogue.yesNoType, 2, 0, "No"},
        {catalogue.fanSpeedType, 4, 3, "Off"},
        {catalogue.severityType, 6, 6, "Repaired"},
    };
    for (const auto& [type, entries, code, name] : cases) {
        EXPECT_EQ(type->valueCount(), entries) << name;
        EXPECT_EQ(type->nameOfIndex(type->indexOfVal(code)), name);
    }
}

class Builders : public testing::Test {
protected:
    Builders() { types = &catalogue; }
    ~Builders() override { types = nullptr; }

    PropertyMetaDataImpl* byte(const char* name) const
    {
        return PROPERTY(name, catalogue.byteType, new IntMapper<unsigned char>(40));
    }

    Types catalogue;
    DefinitionStream stream;
};

TEST_F(Builders, HandEachObjectToTheOneThatItFollows)
{
    const std::unique_ptr<KELRecordTypeImpl> classless(RECORD("Early", 9));
    const std::unique_ptr<KELClassImpl> first(CLASS("First", 1)), second(CLASS("Second", 2));
    stream << classless.get() << first.get() << RECORD("Five", 5) << byte("A") << RECORD("One", 1) << second.get()
           << byte("Late");

    EXPECT_THAT(stream.classes, ElementsAre(first.get(), second.get()));
    EXPECT_EQ(classless->getClass(), nullptr);
    EXPECT_THAT(namesIn(*classless->getStruct()), ElementsAre("Count", "Severity", "initialUpdate", "lastUpdate"));
    EXPECT_EQ(classless->getStruct()->getProperty("Severity")->type(), catalogue.severityType);

    KELRecordType* one = first->lookUpRecordType(1);
    KELRecordType* five = first->lookUpRecordType(5);
    EXPECT_EQ(first->lookUpRecordType(3), nullptr);
    ASSERT_THAT(elementsOf(first->getRecordTypes()), ElementsAre(one, five));
    EXPECT_EQ(five->getClass(), first.get());
    EXPECT_EQ(five->getStruct()->getName(), "Five");
    EXPECT_THAT(namesIn(*five->getStruct()), ElementsAre("A", "Count", "Severity", "initialUpdate", "lastUpdate"));
    EXPECT_NE(one->getStruct()->getProperty("Late"), nullptr) << "a class does not end the current structure";
    EXPECT_EQ(second->nRecordTypes(), 0u);
}

TEST_F(Builders, AClassLetsGoOfARecordTypeWhoseCodeIsUsedAgain)
{
    const std::unique_ptr<KELClassImpl> eventClass(CLASS("C", 1));
    const std::unique_ptr<KELRecordTypeImpl> replaced(RECORD("Old", 7));
    stream << eventClass.get() << replaced.get() << RECORD("New", 7);

    EXPECT_EQ(eventClass->nRecordTypes(), 1u);
    EXPECT_EQ(eventClass->lookUpRecordType(7), stream.currentRecordType);
    EXPECT_EQ(replaced->getClass(), eventClass.get());
}

TEST_F(Builders, RefuseWhatHasNothingToJoin)
{
    const std::unique_ptr<PropertyMetaDataImpl> property(byte("A"));
    EXPECT_THROW(stream << property.get(), std::logic_error);

    types = nullptr;
    const std::unique_ptr<KELRecordTypeImpl> recordType(RECORD("R", 1));
    EXPECT_THROW(stream << recordType.get(), std::logic_error);
}

} // namespace
} // namespace vex::test
