// The fields of the driver's records, as rows of constant tables.
#pragma once

#include "model/DefinitionStream.h"
#include "model/Mappers.h"
#include "model/Types.h"

#include <span>

namespace vex {

/// The catalogue `types`, made on first use. It is never deleted, because definitions that last for the process point
/// into it.
Types& typeCatalogue();

/// A type of the catalogue, and the mapper that goes with it.
struct Encoding {
    MetaData* (*type)(const Types& catalogue);
    Mapper* (*makeMapper)(unsigned offset);
};

template <auto Type, typename FieldMapper = IntMapper<unsigned char>, auto... MapperArguments>
inline constexpr Encoding kEncoding{
    [](const Types& catalogue) -> MetaData* { return catalogue.*Type; },
    [](unsigned offset) -> Mapper* { return new FieldMapper(offset, MapperArguments...); },
};

inline constexpr Encoding kByte = kEncoding<&Types::byteType>;
inline constexpr Encoding kWord = kEncoding<&Types::wordType, IntMapper<unsigned short>>;
inline constexpr Encoding kDoubleWord = kEncoding<&Types::doubleWordType, IntMapper<unsigned int>>;

struct Field {
    const char* name;
    Encoding encoding;
    unsigned offset;
};

/// Streams a property for each field, up to the first that has no name.
void streamFields(DefinitionStream& stream, std::span<const Field> fields);

/// The value of an integer or enumerated property, or 0 when the structure has none of that name.
int integerOf(StructData& structure, const char* name);

} // namespace vex
