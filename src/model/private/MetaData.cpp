#include "model/MetaData.h"

#include "model/Data.h"
#include "model/Mappers.h"
#include "model/internal/Ownership.h"
#include "model/private/NoEntry.h"

using namespace vex;

// Structures

StructMetaDataImpl::StructMetaDataImpl(std::string name) : m_name(std::move(name)) {}

std::string StructMetaDataImpl::getName()
{
    return m_name;
}

unsigned StructMetaDataImpl::propertyCount()
{
    return static_cast<unsigned>(m_properties.size());
}

Enumeration<PropertyMetaData*> StructMetaDataImpl::getProperties()
{
    return enumerateOwned(m_properties);
}

PropertyMetaData* StructMetaDataImpl::getProperty(std::string name)
{
    return findOwned(m_properties, name);
}

void StructMetaDataImpl::addProperty(PropertyMetaData* definition)
{
    adopt(m_properties[definition->name()], definition);
}

// Integers

IntegerMetaDataImpl::IntegerMetaDataImpl(std::string name, long min, long max)
    : m_name(std::move(name)), m_min(min), m_max(max)
{}

std::string IntegerMetaDataImpl::getName()
{
    return m_name;
}

long IntegerMetaDataImpl::getMin()
{
    return m_min;
}

long IntegerMetaDataImpl::getMax()
{
    return m_max;
}

Data* IntegerMetaDataImpl::makeProperty()
{
    return new IntegerDataImpl(this);
}

// Enumerations

EnumMetaDataImpl::Value::Value(std::string entryName, int entryValue) : name(std::move(entryName)), value(entryValue) {}

EnumMetaDataImpl::EnumMetaDataImpl(std::string name, Value** table) : m_name(std::move(name))
{
    for (; *table; ++table)
        m_values.emplace_back(*table);
}

std::string EnumMetaDataImpl::getName()
{
    return m_name;
}

unsigned EnumMetaDataImpl::valueCount()
{
    return static_cast<unsigned>(m_values.size());
}

std::string EnumMetaDataImpl::nameOfIndex(unsigned index)
{
    return index < m_values.size() ? m_values[index]->name : kNoEntryName;
}

int EnumMetaDataImpl::valOfIndex(unsigned index)
{
    return index < m_values.size() ? m_values[index]->value : 0;
}

unsigned EnumMetaDataImpl::indexOfVal(int value)
{
    for (unsigned index = 0; index < m_values.size(); ++index) {
        if (m_values[index]->value == value)
            return index;
    }
    return kNoEntryIndex;
}

Data* EnumMetaDataImpl::makeProperty()
{
    return new EnumDataImpl(this);
}

// Texts and time stamps

std::string StringMetaDataImpl::getName()
{
    return "string";
}

Data* StringMetaDataImpl::makeProperty()
{
    return new StringDataImpl(this);
}

std::string TimeStampMetaDataImpl::getName()
{
    return "timeStamp";
}

Data* TimeStampMetaDataImpl::makeProperty()
{
    return new TimeStampDataImpl(this);
}

// Property definitions

PropertyMetaDataImpl::PropertyMetaDataImpl(MetaData* type, std::string name, Mapper* mapper)
    : m_type(type), m_name(std::move(name)), m_mapper(mapper)
{}

PropertyMetaDataImpl::~PropertyMetaDataImpl() = default;

MetaData* PropertyMetaDataImpl::type()
{
    return m_type;
}

std::string PropertyMetaDataImpl::name()
{
    return m_name;
}

Mapper* PropertyMetaDataImpl::mapper()
{
    return m_mapper.get();
}

DeletableProxy::DeletableProxy(PropertyMetaDataInternal* target) : m_target(target) {}

MetaData* DeletableProxy::type()
{
    return m_target->type();
}

std::string DeletableProxy::name()
{
    return m_target->name();
}

Mapper* DeletableProxy::mapper()
{
    return m_target->mapper();
}
