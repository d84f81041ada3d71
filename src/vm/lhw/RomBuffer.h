#pragma once

#include "support/Export.h"

#include <memory>

/// A handle on the process's one image of the firmware area, physical F0000h to FFFFFh. The image starts as zeros and
/// is freed with its last reference; every SMBIOS request refills it, and the first keeps it for good.
///
/// Threads: one at a time, and none during an SMBIOS request.
class VEX_EXPORT ROMBuffer {
public:
    /// Takes a reference, and unless `keep` is 0 a second one, which outlives the handle.
    explicit ROMBuffer(int keep);
    ROMBuffer(const ROMBuffer&) = delete;
    ROMBuffer& operator=(const ROMBuffer&) = delete;
    ~ROMBuffer();

    /// Takes a reference and answers whether there is an image.
    static bool AllocateBuffer();
    static void ReleaseBuffer();

    /// Refills the image. When there is none it takes a reference first. After a failure the content is undefined.
    static bool CopyPhysicalMemory();
    /// Copies any physical memory to the caller's buffer instead.
    static bool CopyPhysicalMemory(unsigned int address, unsigned int length, unsigned char* buffer);

    // These answer a position in the image, or null when there is no such position or no image.

    /// The first place where the text stands. The image's last byte is not searched.
    static unsigned char* SearchForSignature(char* signature);
    static unsigned char* GetCachedPointerFromPhysicalAddress(unsigned long address);

private:
    static std::unique_ptr<unsigned char[]> m_buffer;
    static int RefCount;
};
