#include "platform/Cmos.h"

#include "platform/PortIo.h"

using hwxCMOS::CMOSTime;

namespace {

constexpr unsigned kIndexPort = 0x70;
constexpr unsigned kDataPort = 0x71;
constexpr unsigned kDelayPort = 0x84;

constexpr unsigned short kStatusRegister = 0x0A;
constexpr unsigned char kUpdateInProgress = 0x80;
constexpr int kClockAttempts = 100000;

constexpr struct {
    unsigned short index;
    unsigned char CMOSTime::*field;
} kClockRegisters[] = {
    {0x00, &CMOSTime::seconds}, {0x02, &CMOSTime::minutes}, {0x04, &CMOSTime::hours},   {0x07, &CMOSTime::day},
    {0x08, &CMOSTime::month},   {0x09, &CMOSTime::year},    {0x32, &CMOSTime::century},
};

// Bit 7 of the index port is no part of the index: it would mask the NMI.
void selectByte(unsigned short index)
{
    hwxIoportoutb(kIndexPort, index & 0x7F);
}

bool isUpdating()
{
    return (hwxReadFlatCMOSByte(kStatusRegister) & kUpdateInProgress) != 0;
}

bool readBetweenUpdates(CMOSTime& time)
{
    for (const auto& [index, field] : kClockRegisters) {
        if (isUpdating()) {
            Port84Delay();
            return false;
        }
        time.*field = hwxReadFlatCMOSByte(index);
    }
    return !isUpdating();
}

} // namespace

unsigned char hwxReadFlatCMOSByte(unsigned short index)
{
    selectByte(index);
    return hwxIoportinb(kDataPort);
}

void hwxWriteFlatCMOSByte(unsigned short index, unsigned char value)
{
    selectByte(index);
    hwxIoportoutb(kDataPort, value);
}

void Port84Delay()
{
    hwxIoportinb(kDelayPort);
}

unsigned char BCDToBinary(unsigned char bcd)
{
    return (bcd >> 4) * 10 + (bcd & 0x0F);
}

unsigned char BinaryToBCD(unsigned char value)
{
    return (value / 10) << 4 | value % 10;
}

bool GetCmosTime(CMOSTime& time)
{
    for (int attempt = 0; attempt < kClockAttempts; ++attempt) {
        if (readBetweenUpdates(time))
            return true;
    }
    time = {};
    return false;
}
