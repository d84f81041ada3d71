#include "vm/lhw/RomBuffer.h"

#include "platform/PhysicalMemory.h"
#include "vm/lhw/private/smbios/FirmwareArea.h"

#include <cstring>

using namespace vex::smbios;

std::unique_ptr<unsigned char[]> ROMBuffer::m_buffer;
int ROMBuffer::RefCount = 0;

ROMBuffer::ROMBuffer(int keep)
{
    if (keep != 0)
        ++RefCount;
    AllocateBuffer();
}

ROMBuffer::~ROMBuffer()
{
    ReleaseBuffer();
}

bool ROMBuffer::AllocateBuffer()
{
    if (!m_buffer)
        m_buffer = std::make_unique<unsigned char[]>(kFirmwareAreaSize);
    ++RefCount;
    return true;
}

void ROMBuffer::ReleaseBuffer()
{
    if (--RefCount == 0)
        m_buffer.reset();
}

bool ROMBuffer::CopyPhysicalMemory()
{
    if (!m_buffer)
        AllocateBuffer();
    return CopyPhysicalMemory(kFirmwareAreaStart, kFirmwareAreaSize, m_buffer.get());
}

bool ROMBuffer::CopyPhysicalMemory(unsigned int address, unsigned int length, unsigned char* buffer)
{
    return ::CopyPhysicalMemory(buffer, address, length) != 0;
}

unsigned char* ROMBuffer::SearchForSignature(char* signature)
{
    if (!m_buffer)
        return nullptr;
    return static_cast<unsigned char*>(
        memmem(m_buffer.get(), kFirmwareAreaSize - 1, signature, std::strlen(signature)));
}

unsigned char* ROMBuffer::GetCachedPointerFromPhysicalAddress(unsigned long address)
{
    if (!m_buffer || address < kFirmwareAreaStart || address >= kFirmwareAreaStart + kFirmwareAreaSize)
        return nullptr;
    return m_buffer.get() + (address - kFirmwareAreaStart);
}
