// The 128 bytes of battery-backed CMOS memory, and the real-time clock in the first of them.
//
// Whatever reaches the hardware throws the VexError of PortIo.h when the I/O privilege is missing. Nothing here takes
// a lock, and one access is two port operations: threads must take turns.
#pragma once

#include "support/Export.h"

#include <string>

class XmlObject;

namespace hwxCMOS {

/// The clock's registers as it keeps them, which is usually BCD.
struct CMOSTime {
    unsigned char seconds;
    unsigned char minutes;
    unsigned char hours;
    unsigned char day;
    unsigned char month;
    unsigned char year;
    unsigned char century;
};

} // namespace hwxCMOS

/// Only the low seven bits of the index count. These two know nothing of protected bytes.
VEX_EXPORT unsigned char hwxReadFlatCMOSByte(unsigned short index);
VEX_EXPORT void hwxWriteFlatCMOSByte(unsigned short index, unsigned char value);

/// A delay of one bus cycle.
VEX_EXPORT void Port84Delay();

/// For 0 to 99.
VEX_EXPORT unsigned char BCDToBinary(unsigned char bcd);
VEX_EXPORT unsigned char BinaryToBCD(unsigned char value);

/// Reads the time between two updates of the clock. When it never stops updating, answers false and zeroes `time`.
VEX_EXPORT bool GetCmosTime(hwxCMOS::CMOSTime& time);

/// The report "cmosDump" of all 128 bytes.
VEX_EXPORT std::string hwxGetCMOSDump();

/// An image of a range of CMOS bytes.
///
/// Protected bytes are never written to CMOS, randomised or compared. All buffers share one mask of them.
class VEX_EXPORT CMOSMemoryBuffer {
public:
    static constexpr unsigned short kSize = 128;

    /// All bytes.
    CMOSMemoryBuffer();
    /// The bytes from `first` to `last`. A `first` above 127 becomes 0 and such a `last` 127; a reversed range
    /// becomes the whole one.
    CMOSMemoryBuffer(unsigned short first, unsigned short last);

    /// Protects 0-13, 19, 46-47, 50, 55-63 and 87-127, and nothing else. The first buffer to be constructed calls
    /// this unless somebody has before, and so overwrites flags that were set until then.
    static void InitMapProtectMask();
    /// An index above 127 is protected, and stays so.
    static bool Protected(unsigned short index);
    static void SetProtectMask(unsigned short index, bool flag);
    static void SetProtectMask(unsigned short first, unsigned short last, bool flag);

    /// Reads the range, except for the clock's registers 0-13. All other bytes of the image become 0.
    void ReadFromCMOS();
    /// Writes the unprotected bytes of the range, and nothing while the image is not valid.
    void WriteToCMOS();
    /// Gives the unprotected bytes of the range random values. All other bytes of the image become 0.
    void Randomize();

    /// Whether the ranges and their unprotected bytes are equal. The first difference goes to the debug output.
    bool operator==(const CMOSMemoryBuffer& compare) const;

    /// Writes the range to the debug output (not to standard output), with "PR" for each protected byte.
    void DumpToStdOut();
    /// Turns the element into the report of the range, with "XX" for the clock's registers.
    void DumpToXml(XmlObject& element);

    /// One line of either dump. `line` points at its `length` bytes, and `offset` is the CMOS index of the first.
    void DumpLine(unsigned char* line, unsigned short offset, int length);
    void DumpLineToXml(XmlObject& parent, unsigned char* line, unsigned short offset, int length);

    /// Whether the image was read or randomised.
    bool valid = false;
    /// The range, as the constructor settled it.
    unsigned short start = 0;
    unsigned short end = kSize - 1;
    unsigned short count = kSize;
    /// By CMOS index, not by position in the range.
    unsigned char bytes[kSize] = {};
};
