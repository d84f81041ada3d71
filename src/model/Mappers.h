// A mapper moves one value between its object and its field in the driver's bytes, which lies at `base` plus the
// mapper's own offset. The buffer has no length: the caller sees to it that every field, and the zero byte after a
// text, lies inside.
//
// A value of the wrong kind, or none, throws std::runtime_error before the mapper has moved anything. Mappers never
// change, so threads may share them.
#pragma once

#include "model/Data.h"
#include "support/Export.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>

class VEX_EXPORT Mapper {
public:
    /// From the value into the buffer.
    virtual void writeToStruct(void* buffer, Data* value, unsigned base) = 0;
    /// From the buffer into the value.
    virtual void readFromStruct(void* buffer, Data* value, unsigned base) = 0;
    virtual ~Mapper() = default;
};

class VEX_EXPORT MapperBase : public Mapper {
public:
    explicit MapperBase(unsigned offset) : m_offset(offset) {}

protected:
    unsigned positionFrom(unsigned base) const { return base + m_offset; }
    char* fieldIn(void* buffer, unsigned base) const { return static_cast<char*>(buffer) + positionFrom(base); }

    template <typename Kind>
    static Kind& require(Data* value, const char* complaint)
    {
        auto* typed = dynamic_cast<Kind*>(value);
        if (!typed)
            throw std::runtime_error(complaint);
        return *typed;
    }

private:
    unsigned m_offset;
};

/// An IntegerData in the bytes of a T. Reading extends it with zeros, writing keeps its low bytes.
template <typename T>
class VEX_EXPORT IntMapper : public MapperBase {
    static_assert(std::is_unsigned_v<T>);

public:
    using MapperBase::MapperBase;

    void writeToStruct(void* buffer, Data* value, unsigned base) override
    {
        const auto number = static_cast<T>(integer(value).getValue());
        std::memcpy(fieldIn(buffer, base), &number, sizeof number);
    }

    void readFromStruct(void* buffer, Data* value, unsigned base) override
    {
        IntegerData& target = integer(value);
        T number;
        std::memcpy(&number, fieldIn(buffer, base), sizeof number);
        target.setValue(static_cast<long>(number));
    }

private:
    static IntegerData& integer(Data* value) { return require<IntegerData>(value, "Data not an IntegerProperty"); }
};

/// A TimeStampData in six bytes: century, year of the century, month, day, hour and minute.
class VEX_EXPORT TimeStampMapper : public MapperBase {
public:
    using MapperBase::MapperBase;

    void writeToStruct(void* buffer, Data* value, unsigned base) override;
    void readFromStruct(void* buffer, Data* value, unsigned base) override;
};

/// A StringData as its characters and a zero byte.
class VEX_EXPORT StringMapper : public MapperBase {
public:
    explicit StringMapper(unsigned offset);
    /// For a field of `maxLength` bytes. A text that fills it has no zero byte, and a longer one is cut.
    StringMapper(unsigned offset, std::size_t maxLength);

    void writeToStruct(void* buffer, Data* value, unsigned base) override;
    void readFromStruct(void* buffer, Data* value, unsigned base) override;

private:
    std::size_t m_maxLength;
};

/// A StructData, each property through the mapper of its definition, with the structure's place as their base. A
/// property without a mapper is passed over. When one throws, those before it stay moved.
class VEX_EXPORT StructMapper : public MapperBase {
public:
    using MapperBase::MapperBase;

    void writeToStruct(void* buffer, Data* value, unsigned base) override;
    void readFromStruct(void* buffer, Data* value, unsigned base) override;

private:
    void mapProperties(void (Mapper::*direction)(void*, Data*, unsigned), void* buffer, Data* value, unsigned base);
};
