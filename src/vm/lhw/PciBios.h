// The PCI BIOS, reached through the BIOS32 Service Directory in "/dev/mem".
//
// A 64-bit process cannot enter 32-bit firmware code, so the gate through which every service is called does nothing,
// and whatever needs a service fails. The functions that only read files work.
//
// An int result is 0 for success, one of the codes below, an errno, or the status byte of a BIOS call. It is negative
// when a system call fell short without an errno. Nothing throws, no state is kept, and any thread may call.
#pragma once

#include "support/Export.h"

#include <cstdint>

inline constexpr int kPciBiosBadArgument = 34000;
/// Reserved: a lack of memory reaches the caller as kPciBiosFailed.
inline constexpr int kPciBiosNoMemory = 34001;
inline constexpr int kPciBiosBadChecksum = 34002;
inline constexpr int kPciBiosFailed = 34004;

/// The two pages within which the code of the BIOS32 directory lies.
inline constexpr unsigned kBios32AreaSize = 8192;

#pragma pack(push, 1)

struct PciBiosRegisters {
    std::uint32_t eax;
    std::uint32_t ebx;
    std::uint32_t ecx;
    std::uint32_t edx;
    std::uint32_t edi;
    std::uint32_t esi;
    std::uint16_t extra;
};

struct Bios32Header {
    char signature[4];        ///< "_32_"
    std::uint32_t entryPoint; ///< A physical address.
    std::uint8_t revision;
    std::uint8_t paragraphs;
    std::uint8_t checksum;
    std::uint8_t reserved[5];
};

struct Bios32ServiceInfo {
    std::uint64_t base;
    std::uint32_t entryOffset;
    std::uint32_t length;
};

struct PciBiosInfo {
    std::uint8_t hardwareMechanism;
    std::uint8_t majorVersion;
    std::uint8_t minorVersion;
    std::uint8_t lastBus;
    std::uint16_t extra;
};

struct PciBiosDevice {
    PciBiosDevice* next;
    std::uint8_t bus;
    std::uint8_t device;
    std::uint8_t function;
    std::uint8_t reserved;
    std::uint8_t headerType;     ///< Without the multi-function bit.
    std::uint32_t multiFunction; ///< 0x80 or 0.
    std::uint32_t configHeader[16];
};

#pragma pack(pop)

static_assert(sizeof(PciBiosRegisters) == 26 && sizeof(Bios32Header) == 16 && sizeof(Bios32ServiceInfo) == 16);
static_assert(sizeof(PciBiosInfo) == 6 && sizeof(PciBiosDevice) == 81);

extern "C" {

// Files. The caller closes the descriptors, which no child inherits.

/// Opens for reading. A failure leaves `*fd` as it was.
VEX_EXPORT int OpenMemoryToRead(const char* path, int* fd);
/// Opens for reading. A failure stores -1.
VEX_EXPORT int OpenPCICROM(const char* path, int* fd);
/// Opens for reading and writing. A failure stores -1.
VEX_EXPORT int OpenDevice(int* fd, const char* path);

/// What read and lseek answer.
VEX_EXPORT long MemoryRead(int fd, void* buffer, unsigned int length);
VEX_EXPORT long MemorySeek(int fd, long offset, int whence);

/// Finds the first BIOS32 header from 0xE0000 on; -1 when there is none. Descriptor 0 is a bad argument.
VEX_EXPORT int SeekAndRead32BitBIOS(Bios32Header* header, int fd);
/// Reads kBios32AreaSize bytes; -3 when there are fewer. Descriptor -1 and address 0 are bad arguments.
VEX_EXPORT int CopyBIOSAreaToMem(int fd, unsigned long address, void* buffer);
/// Reads `length` bytes; -1 when there are fewer. A descriptor, length or address of 0 is a bad argument.
VEX_EXPORT int SeekAndReadBIOS(void* buffer, int fd, unsigned int length, unsigned long address);

// Services. A failure leaves the structure that they would fill as it was.

/// The gate. It leaves the registers as they are and answers 0.
VEX_EXPORT int pci_bios_call_survey(PciBiosRegisters* registers, void* entry);

/// Asks the directory, whose code has been copied to `area`, where a service lies.
VEX_EXPORT int PCIBiosServiceMap(void* area, Bios32ServiceInfo* service, unsigned int serviceId);
/// Asks the PCI BIOS for its version; -1 when something else answers.
VEX_EXPORT int IsPCIBIOSPresent(void* entry, PciBiosInfo* info);

/// Answers the list of all functions, for the caller to release with CleanUpPCIData, and writes the IRQ routing data to
/// `routingTable` as a "$PIR" table holds it: from byte 32, with the size of the whole in bytes 6 and 7. After any
/// failure the answer is null and `*status` is kPciBiosFailed.
VEX_EXPORT PciBiosDevice* GetPCIData(int* status, void* routingTable);
VEX_EXPORT void CleanUpPCIData(PciBiosDevice* list);

/// Clears the buffer and fills it as GetPCIData does; data that does not fit is a failure. A caller that is not root,
/// or gets no access to the ports, is told so on standard error and gets kPciBiosFailed with the buffer untouched.
VEX_EXPORT int GetIrqRouting(void* routingTable, int length);

} // extern "C"
