#include "model/Data.h"

#include "core/Strings.h"
#include "model/internal/Ownership.h"
#include "model/private/NoEntry.h"

#include <algorithm>

using namespace vex;

namespace {

template <typename Properties>
auto findEntry(Properties& properties, const PropertyMetaData* definition)
{
    return std::ranges::find(properties, definition, &Properties::value_type::first);
}

} // namespace

std::string IntegerDataImpl::getStringValue()
{
    return std::to_string(m_value);
}

std::string EnumDataImpl::getStringValue()
{
    auto* type = dynamic_cast<EnumMetaData*>(metaData());
    return type ? type->nameOfIndex(type->indexOfVal(static_cast<int>(getValue()))) : kNoEntryName;
}

std::string TimeStampDataImpl::getStringValue()
{
    return strprintf("%d/%02d/%02d %d:%02d\n", m_month, m_day, m_year, m_hour, m_minute);
}

Enumeration<PropertyData*> StructDataImpl::getProperties()
{
    return enumerateOwned(m_properties);
}

PropertyData* StructDataImpl::getProperty(std::string name)
{
    const PropertyMetaData* definition = m_type ? m_type->getProperty(std::move(name)) : nullptr;
    if (!definition)
        return nullptr;
    const auto entry = findEntry(m_properties, definition);
    return entry == m_properties.end() ? nullptr : entry->second.get();
}

void StructDataImpl::addProperty(PropertyMetaData* definition, PropertyData* property)
{
    if (const auto entry = findEntry(m_properties, definition); entry != m_properties.end())
        adopt(entry->second, property);
    else
        m_properties.emplace_back(definition, property);
}
