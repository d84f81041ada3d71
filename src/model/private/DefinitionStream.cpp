#include "model/DefinitionStream.h"

#include "model/Types.h"

#include <stdexcept>

KELClassImpl* CLASS(std::string name, unsigned id)
{
    return new KELClassImpl(id, std::move(name));
}

KELRecordTypeImpl* RECORD(std::string name, unsigned code)
{
    return new KELRecordTypeImpl(code, STRUCTURE(std::move(name)));
}

StructMetaDataImpl* STRUCTURE(std::string name)
{
    return new StructMetaDataImpl(std::move(name));
}

PropertyMetaDataImpl* PROPERTY(std::string name, MetaData* type, Mapper* mapper)
{
    return new PropertyMetaDataImpl(type, std::move(name), mapper);
}

DefinitionStream& DefinitionStream::operator<<(KELClassImpl* eventClass)
{
    classes.push_back(eventClass);
    currentClass = eventClass;
    return *this;
}

DefinitionStream& DefinitionStream::operator<<(KELRecordTypeImpl* recordType)
{
    if (!types)
        throw std::logic_error("a record type needs the type catalogue");
    auto* structure = dynamic_cast<StructMetaDataImpl*>(recordType->getStruct());
    if (!structure)
        throw std::logic_error("a record type needs a structure that takes properties");

    for (PropertyMetaDataImpl* header :
         {types->severityProperty, types->countProperty, types->initialUpdateProperty, types->lastUpdateProperty})
        structure->addProperty(new DeletableProxy(header));

    if (currentClass)
        currentClass->addRecordType(recordType);
    currentRecordType = recordType;
    return *this << structure;
}

DefinitionStream& DefinitionStream::operator<<(StructMetaDataImpl* structure)
{
    currentStructure = structure;
    return *this;
}

DefinitionStream& DefinitionStream::operator<<(PropertyMetaDataImpl* property)
{
    if (!currentStructure)
        throw std::logic_error("a property needs a record type or a structure before it");
    currentStructure->addProperty(property);
    return *this;
}
