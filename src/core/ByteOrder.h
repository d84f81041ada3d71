// Big-endian fields, as networks and some firmware formats have them. The functions are pure.
//
// Names as short as `val`, `big` and `swap` would collide with those of many a client, so no other header of the
// library includes this one, not even vexcommon.h. Include it yourself.
#pragma once

#include "support/Export.h"

/// Values with their most significant byte first.
using _WORDB = unsigned char[2];
using _DWORDB = unsigned char[4];
using _QWORDB = unsigned char[8];

/// The value of a field.
VEX_EXPORT unsigned short val(const _WORDB& field);
VEX_EXPORT unsigned int val(const _DWORDB& field);
VEX_EXPORT unsigned long long val(const _QWORDB& field);

/// The value with its bytes in reverse order.
VEX_EXPORT unsigned short big(unsigned short value);
VEX_EXPORT unsigned int dbig(unsigned int value);
VEX_EXPORT unsigned long long qbig(unsigned long long value);

/// The least significant byte.
VEX_EXPORT unsigned char LSB(unsigned short value);
VEX_EXPORT unsigned char LSB(unsigned int value);
VEX_EXPORT unsigned char LSB(unsigned long long value);
VEX_EXPORT unsigned char LSB(const _WORDB& field);
VEX_EXPORT unsigned char LSB(const _DWORDB& field);
VEX_EXPORT unsigned char LSB(const _QWORDB& field);

/// The most significant byte.
VEX_EXPORT unsigned char MSB(unsigned short value);
VEX_EXPORT unsigned char MSB(unsigned int value);
VEX_EXPORT unsigned char MSB(unsigned long long value);
VEX_EXPORT unsigned char MSB(const _WORDB& field);
VEX_EXPORT unsigned char MSB(const _DWORDB& field);
VEX_EXPORT unsigned char MSB(const _QWORDB& field);

VEX_EXPORT void swap(unsigned char& a, unsigned char& b);

/// Despite their names these do not describe the host: on x86-64 BigEndian is true and LittleEndian false. Clients
/// decide by them whether to swap, so they stay that way.
VEX_EXPORT extern bool BigEndian;
VEX_EXPORT extern bool LittleEndian;

/// Its one instance sets the two flags while the library loads.
class VEX_EXPORT Endian {
public:
    Endian();

    static Endian E;
};
