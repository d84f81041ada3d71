// Values, and the mappers that move them.
#include "model/DefinitionStream.h"
#include "model/Mappers.h"
#include "model/Types.h"
#include "tests/machine/TestBed.h"
#include "tests/model/Walking.h"

namespace vex::test {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

class Values : public testing::Test {
protected:
    static std::unique_ptr<Data> make(PropertyFactory* type) { return std::unique_ptr<Data>(type->makeProperty()); }

    /// Gives a structure an empty value for one of its definitions.
    static PropertyData* add(StructDataImpl& structure, PropertyMetaData* definition)
    {
        Data* value = dynamic_cast<PropertyFactory&>(*definition->type()).makeProperty();
        auto* property = new PropertyDataImpl(value, definition);
        structure.addProperty(definition, property);
        return property;
    }

    Types catalogue;
};

TEST_F(Values, StartEmptyAndKnowTheirType)
{
    const std::pair<PropertyFactory*, const char*> cases[] = {
        {catalogue.byteType, "0"},
        {catalogue.severityType, "OK"},
        {catalogue.stringType, ""},
        {catalogue.timeStampType, "0/00/00 0:00\n"},
    };
    for (const auto& [type, text] : cases) {
        const auto value = make(type);
        EXPECT_EQ(value->getStringValue(), text);
        EXPECT_EQ(value->metaData(), dynamic_cast<MetaData*>(type));
    }
}

TEST_F(Values, IntegersAreNotHeldToTheirType)
{
    const struct {
        PropertyFactory* type;
        long number;
        const char* text;
    } cases[] = {
        {catalogue.byteType, 300, "300"},
        {catalogue.byteType, -1, "-1"},
        {catalogue.severityType, 1, "ParseError"},
        {catalogue.severityType, 0x10000000F, "Failed"},
    };
    for (const auto& [type, number, text] : cases) {
        const auto value = make(type);
        dynamic_cast<IntegerData&>(*value).setValue(number);
        EXPECT_EQ(value->getStringValue(), text);
    }
}

TEST_F(Values, AStructureKeepsTheOrderOfAdditionAlsoForAReplacement)
{
    StructMetaData& type = *catalogue.chassisStruct;
    StructDataImpl structure(&type);
    const std::unique_ptr<PropertyData> replaced(add(structure, type.getProperty("Chassis Port")));
    PropertyData* chassisType = add(structure, type.getProperty("Chassis Type"));
    EXPECT_EQ(structure.getProperty("Chassis Id"), nullptr);
    PropertyData* id = add(structure, type.getProperty("Chassis Id"));
    PropertyData* port = add(structure, type.getProperty("Chassis Port"));

    EXPECT_THAT(elementsOf(structure.getProperties()), ElementsAre(port, chassisType, id));
    EXPECT_EQ(structure.getProperty("Chassis Port"), port);
    EXPECT_EQ(structure.getProperty("Nothing"), nullptr);
    EXPECT_EQ(StructDataImpl(nullptr).getProperty("Chassis Id"), nullptr);
}

TEST_F(Values, MappersMoveExactlyTheirFieldBothWays)
{
    const struct {
        std::shared_ptr<Mapper> mapper;
        PropertyFactory* type;
        const char* field;
        const char* text;
    } cases[] = {
        {std::make_shared<IntMapper<unsigned char>>(1), catalogue.byteType, "ff", "255"},
        {std::make_shared<IntMapper<unsigned char>>(1), catalogue.severityType, "09", "Caution"},
        {std::make_shared<IntMapper<unsigned short>>(1), catalogue.wordType, "3492", "37428"},
        {std::make_shared<IntMapper<unsigned int>>(1), catalogue.doubleWordType, "feffffff", "4294967294"},
        {std::make_shared<TimeStampMapper>(1), catalogue.timeStampType, "14 09 03 07 0e 05", "3/07/2009 14:05\n"},
        {std::make_shared<TimeStampMapper>(1), catalogue.timeStampType, "00 05 c8 00 00 00", "200/00/05 0:00\n"},
        {std::make_shared<StringMapper>(1), catalogue.stringType, "435055 00", "CPU"},
        {std::make_shared<StringMapper>(1), catalogue.stringType, "00", ""},
        {std::make_shared<StringMapper>(1, 2), catalogue.stringType, "3149", "1I"},
        {std::make_shared<StringMapper>(1, 2), catalogue.stringType, "31 00", "1"},
    };
    for (const auto& [mapper, type, field, text] : cases) {
        std::string bytes = "..." + bytesOf(field) + "...";
        const auto value = make(type);
        mapper->readFromStruct(bytes.data(), value.get(), 2);
        EXPECT_EQ(value->getStringValue(), text);

        std::string written(bytes.size(), '.');
        mapper->writeToStruct(written.data(), value.get(), 2);
        EXPECT_EQ(written, bytes) << text;
    }
}

TEST_F(Values, TheOffsetsOfNestedStructuresAddUp)
{
    StructMetaDataImpl outerType("Outer");
    DefinitionStream() << &outerType << PROPERTY("Where", catalogue.chassisStruct, new StructMapper(3))
                       << PROPERTY("Unmapped", catalogue.byteType, nullptr);
    auto* chassis = new StructDataImpl(catalogue.chassisStruct);
    for (PropertyMetaData* definition : elementsOf(catalogue.chassisStruct->getProperties()))
        add(*chassis, definition);
    StructDataImpl outer(&outerType);
    add(outer, outerType.getProperty("Unmapped"));
    outer.addProperty(outerType.getProperty("Where"), new PropertyDataImpl(chassis, outerType.getProperty("Where")));

    std::string bytes = "......" + bytesOf("04 07 09") + ".";
    StructMapper(2).readFromStruct(bytes.data(), &outer, 1);
    EXPECT_THAT(valuesIn(*chassis), ElementsAre("Chassis Id=7", "Chassis Port=9", "Chassis Type=Blade Chassis"));

    std::string written(bytes.size(), '.');
    StructMapper(2).writeToStruct(written.data(), &outer, 1);
    EXPECT_EQ(written, bytes);
}

TEST_F(Values, MappersRefuseAValueOfAnotherKindBeforeTheyTouchTheBuffer)
{
    const struct {
        std::shared_ptr<Mapper> mapper;
        PropertyFactory* wrongType;
        const char* message;
    } cases[] = {
        {std::make_shared<IntMapper<unsigned char>>(0), catalogue.stringType, "Data not an IntegerProperty"},
        {std::make_shared<TimeStampMapper>(0), catalogue.byteType, "Data not a TimeStampData"},
        {std::make_shared<StringMapper>(0), catalogue.byteType, "Data not a StringData"},
        {std::make_shared<StructMapper>(0), catalogue.byteType, "Data not a StructData"},
    };
    for (const auto& c : cases) {
        const auto refuses = ThrowsMessage<std::runtime_error>(StrEq(c.message));
        EXPECT_THAT([&] { c.mapper->readFromStruct(nullptr, make(c.wrongType).get(), 0); }, refuses);
        EXPECT_THAT([&] { c.mapper->writeToStruct(nullptr, nullptr, 0); }, refuses);
    }
}

} // namespace
} // namespace vex::test
