#include "model/Mappers.h"

#include "base/ByteView.h"

#include <algorithm>

using namespace vex;

namespace {

constexpr const char* kNoTimeStamp = "Data not a TimeStampData";
constexpr const char* kNoString = "Data not a StringData";
constexpr const char* kNoStruct = "Data not a StructData";

constexpr std::size_t kTimeStampSize = 6;
constexpr std::size_t kUnlimited = PTRDIFF_MAX;

} // namespace

void TimeStampMapper::writeToStruct(void* buffer, Data* value, unsigned base)
{
    auto& stamp = require<TimeStampData>(value, kNoTimeStamp);
    const int numbers[kTimeStampSize] = {stamp.getYear() / 100, stamp.getYear() % 100, stamp.getMonth(),
                                         stamp.getDay(),        stamp.getHour(),       stamp.getMinute()};
    std::ranges::transform(numbers, fieldIn(buffer, base), [](int number) { return static_cast<char>(number); });
}

void TimeStampMapper::readFromStruct(void* buffer, Data* value, unsigned base)
{
    auto& stamp = require<TimeStampData>(value, kNoTimeStamp);
    const ByteView field(fieldIn(buffer, base), kTimeStampSize);
    stamp.setYear(field.byte(0) * 100 + field.byte(1));
    stamp.setMonth(field.byte(2));
    stamp.setDay(field.byte(3));
    stamp.setHour(field.byte(4));
    stamp.setMinute(field.byte(5));
}

StringMapper::StringMapper(unsigned offset) : StringMapper(offset, kUnlimited) {}

StringMapper::StringMapper(unsigned offset, std::size_t maxLength) : MapperBase(offset), m_maxLength(maxLength) {}

void StringMapper::writeToStruct(void* buffer, Data* value, unsigned base)
{
    const std::string text = require<StringData>(value, kNoString).getStringValue();
    std::memcpy(fieldIn(buffer, base), text.c_str(), std::min(text.size() + 1, m_maxLength));
}

void StringMapper::readFromStruct(void* buffer, Data* value, unsigned base)
{
    auto& text = require<StringData>(value, kNoString);
    const char* field = fieldIn(buffer, base);
    text.setStringValue(std::string(field, strnlen(field, m_maxLength)));
}

void StructMapper::writeToStruct(void* buffer, Data* value, unsigned base)
{
    mapProperties(&Mapper::writeToStruct, buffer, value, base);
}

void StructMapper::readFromStruct(void* buffer, Data* value, unsigned base)
{
    mapProperties(&Mapper::readFromStruct, buffer, value, base);
}

void StructMapper::mapProperties(void (Mapper::*direction)(void*, Data*, unsigned), void* buffer, Data* value,
                                 unsigned base)
{
    for (auto properties = require<StructData>(value, kNoStruct).getProperties(); properties.hasMoreElements();) {
        PropertyData* property = properties.nextElement();
        auto* definition = dynamic_cast<PropertyMetaDataInternal*>(property->metaData());
        if (Mapper* mapper = definition ? definition->mapper() : nullptr)
            (mapper->*direction)(buffer, property->data(), positionFrom(base));
    }
}
