// The SMBIOS report: the machine as its firmware describes it.
//
// The report is a <structure> that holds the fields of the entry point as properties, and then one <structure> for
// each structure of the table, in the table's order. "SmbiosWriters.h" describes those.
//
// Threads: hwxGetSmbiosInfo and the three GetSmbiosInfo functions may be called from any thread; they take turns. The
// steps below them share the firmware image and the version bytes without a lock, and must not overlap with a request.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// The entry point of SMBIOS 2.x, as it lies in memory.
struct __attribute__((packed)) _SMBIOS {
    char anchor[4]; ///< "_SM_"
    std::uint8_t checksum;
    std::uint8_t entryPointLength;
    std::uint8_t majorVersion;
    std::uint8_t minorVersion;
    std::uint16_t maxStructureSize;
    std::uint8_t entryPointRevision;
    std::uint8_t formattedArea[5];
    char intermediateAnchor[5];
    std::uint8_t intermediateChecksum;
    std::uint16_t tableLength;
    std::uint32_t tableAddress;
    std::uint16_t structureCount;
    std::uint8_t bcdRevision;
};
static_assert(sizeof(_SMBIOS) == 31 && offsetof(_SMBIOS, maxStructureSize) == 0x08 &&
              offsetof(_SMBIOS, tableLength) == 0x16 && offsetof(_SMBIOS, structureCount) == 0x1C);

/// The version of the last entry point that was read, 0.0 before the first. Decoders go by it.
VEX_EXPORT extern unsigned char SmbiosMajorVersion;
VEX_EXPORT extern unsigned char SmbiosMinorVersion;

/// The report, read afresh through /dev/mem, which takes root. While the debug output is on it is also written to
/// "smbios.xml" in the working directory.
///
/// The first "_SM_" between F0000h and FFFFFh is the entry point; no checksum is tested and no other source is tried.
/// When there is none, or memory cannot be read, the report is its bare top element. A damaged table yields what can
/// be read of it.
VEX_EXPORT std::string hwxGetSmbiosInfo();

/// These add the content of the report to an element of the caller's.
VEX_EXPORT void GetSmbiosInfo(XmlObject& report);
VEX_EXPORT void GetSmbiosInfoFromROM(XmlObject& report);

/// For tests: adds the structures of the bare table in "smbtables.bin", decoded by the version bytes as they stand.
/// It prints a warning on standard output, and there it also reports a file that it cannot open for update.
VEX_EXPORT void GetSmbiosInfoFromBinaryFile(XmlObject& report);

// The steps of a request

/// Adds the entry point's fields and its table. A table in the firmware area is taken from the image of ROMBuffer as
/// it stands, any other from physical memory.
VEX_EXPORT void PrintSmbios(unsigned char* entryPoint, XmlObject& report);

/// Adds the entry point's fields and sets the version bytes.
VEX_EXPORT void PrintSmbiosHeader(_SMBIOS* entryPoint, XmlObject& report);

/// Adds structures until the entry point's count or table length is used up. An end-of-table structure ends nothing.
VEX_EXPORT void PrintSmbiosTables(_SMBIOS* entryPoint, unsigned char* table, XmlObject& report);

/// Hands one structure to the decoder of its type and answers where the next one begins. It reads nothing from `end`
/// on. When the structure's length is below 4 or reaches past `end`, it adds nothing and answers `end`.
VEX_EXPORT unsigned char* PrintSmbiosStruct(unsigned char* structure, unsigned char* end, XmlObject& report);
