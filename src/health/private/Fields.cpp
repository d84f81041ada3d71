#include "health/private/Fields.h"

#include "health/HealthDriverFacade.h"

#include <mutex>

namespace vex {

Types& typeCatalogue()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!types)
        types = new Types;
    return *types;
}

void streamFields(DefinitionStream& stream, std::span<const Field> fields)
{
    const Types& catalogue = typeCatalogue();
    for (const auto& [name, encoding, offset] : fields) {
        if (!name)
            break;
        stream << PROPERTY(name, encoding.type(catalogue), encoding.makeMapper(offset));
    }
}

int integerOf(StructData& structure, const char* name)
{
    PropertyData* property = structure.getProperty(name);
    auto* value = property ? dynamic_cast<IntegerData*>(property->data()) : nullptr;
    return value ? static_cast<int>(value->getValue()) : 0;
}

} // namespace vex

namespace {

/// Null for a type of no known kind.
Data* makeEmptyValue(MetaData* type)
{
    if (dynamic_cast<EnumMetaData*>(type))
        return new EnumDataImpl(type);
    if (dynamic_cast<IntegerMetaData*>(type))
        return new IntegerDataImpl(type);
    if (dynamic_cast<TimeStampMetaData*>(type))
        return new TimeStampDataImpl(type);
    if (dynamic_cast<StringMetaData*>(type))
        return new StringDataImpl(type);
    if (auto* definition = dynamic_cast<StructMetaDataImpl*>(type)) {
        auto structure = std::make_unique<StructDataImpl>(definition);
        HealthDriverFacadeImpl::fillStruct(structure.get(), definition);
        return structure.release();
    }
    return nullptr;
}

} // namespace

void HealthDriverFacadeImpl::fillStruct(StructDataImpl* data, StructMetaData* definition)
{
    for (auto properties = definition->getProperties(); properties.hasMoreElements();) {
        PropertyMetaData* property = properties.nextElement();
        data->addProperty(property, new PropertyDataImpl(makeEmptyValue(property->type()), property));
    }
}
