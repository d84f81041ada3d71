#include "core/ByteOrder.h"

#include <span>
#include <utility>

namespace {

template <typename Number>
Number readBigEndian(std::span<const unsigned char, sizeof(Number)> field)
{
    Number value = 0;
    for (const unsigned char byte : field)
        value = static_cast<Number>(value << 8 | byte);
    return value;
}

} // namespace

unsigned short val(const _WORDB& field)
{
    return readBigEndian<unsigned short>(field);
}

unsigned int val(const _DWORDB& field)
{
    return readBigEndian<unsigned int>(field);
}

unsigned long long val(const _QWORDB& field)
{
    return readBigEndian<unsigned long long>(field);
}

unsigned short big(unsigned short value)
{
    return __builtin_bswap16(value);
}

unsigned int dbig(unsigned int value)
{
    return __builtin_bswap32(value);
}

unsigned long long qbig(unsigned long long value)
{
    return __builtin_bswap64(value);
}

unsigned char LSB(unsigned short value)
{
    return static_cast<unsigned char>(value);
}

unsigned char LSB(unsigned int value)
{
    return static_cast<unsigned char>(value);
}

unsigned char LSB(unsigned long long value)
{
    return static_cast<unsigned char>(value);
}

unsigned char LSB(const _WORDB& field)
{
    return field[1];
}

unsigned char LSB(const _DWORDB& field)
{
    return field[3];
}

unsigned char LSB(const _QWORDB& field)
{
    return field[7];
}

unsigned char MSB(unsigned short value)
{
    return static_cast<unsigned char>(value >> 8);
}

unsigned char MSB(unsigned int value)
{
    return static_cast<unsigned char>(value >> 24);
}

unsigned char MSB(unsigned long long value)
{
    return static_cast<unsigned char>(value >> 56);
}

unsigned char MSB(const _WORDB& field)
{
    return field[0];
}

unsigned char MSB(const _DWORDB& field)
{
    return field[0];
}

unsigned char MSB(const _QWORDB& field)
{
    return field[0];
}

void swap(unsigned char& a, unsigned char& b)
{
    std::swap(a, b);
}

bool BigEndian;
bool LittleEndian;
Endian Endian::E;

Endian::Endian()
{
    BigEndian = true;
    LittleEndian = false;
}
