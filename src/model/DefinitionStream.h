// Writes definitions down like a listing:
//
//     stream << CLASS("Cache Memory", 4)
//            << RECORD("Accel Error", 1)
//            << PROPERTY("Socket", types->byteType, new IntMapper<unsigned char>(40));
#pragma once

#include "model/KelRecord.h"
#include "model/MetaData.h"
#include "support/Export.h"

#include <string>
#include <vector>

/// Each makes a new object, to be streamed at once.
VEX_EXPORT KELClassImpl* CLASS(std::string name, unsigned id);
VEX_EXPORT KELRecordTypeImpl* RECORD(std::string name, unsigned code);
VEX_EXPORT StructMetaDataImpl* STRUCTURE(std::string name);
/// The property takes over the mapper, but not the type.
VEX_EXPORT PropertyMetaDataImpl* PROPERTY(std::string name, MetaData* type, Mapper* mapper);

/// Hands each object to the one that it follows. The stream owns nothing: its classes and lone structures are its
/// user's to take, and so is an object whose streaming threw.
class VEX_EXPORT DefinitionStream {
public:
    /// Lists the class and makes it current. The current record type and structure stay.
    DefinitionStream& operator<<(KELClassImpl* eventClass);

    /// Gives the record type the four header properties, adds it to the current class if there is one, and makes it
    /// and its structure current. Throws std::logic_error while `types` is null.
    DefinitionStream& operator<<(KELRecordTypeImpl* recordType);

    /// Makes the structure current.
    DefinitionStream& operator<<(StructMetaDataImpl* structure);

    /// Adds the property to the current structure. Throws std::logic_error when there is none.
    DefinitionStream& operator<<(PropertyMetaDataImpl* property);

    std::vector<KELClassImpl*> classes;
    KELClassImpl* currentClass = nullptr;
    KELRecordTypeImpl* currentRecordType = nullptr;
    StructMetaDataImpl* currentStructure = nullptr;
};
