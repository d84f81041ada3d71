// The functions of the PCI BIOS module that only read files.
#include "vm/lhw/PciBios.h"

#include "base/ByteView.h"
#include "base/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <numeric>
#include <unistd.h>

using namespace vex;

namespace {

constexpr long kSearchStart = 0xE0000;
constexpr long kSearchEnd = 0x100000;

int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

int openInto(int* fd, const char* path, int flags)
{
    if (!fd || !path)
        return kPciBiosBadArgument;
    errno = 0;
    *fd = FileDescriptor::open(path, flags).release();
    return *fd >= 0 ? 0 : errnoOr(-1);
}

// The last two arguments are the answers to failures that come without an errno.
int readAt(int fd, unsigned long address, void* buffer, unsigned length, int seekFailure, int shortRead)
{
    errno = 0;
    if (MemorySeek(fd, static_cast<long>(address), SEEK_SET) == -1)
        return errnoOr(seekFailure);
    return MemoryRead(fd, buffer, length) == length ? 0 : errnoOr(shortRead);
}

} // namespace

int OpenMemoryToRead(const char* path, int* fd)
{
    if (!fd)
        return kPciBiosBadArgument;
    int opened = -1;
    const int status = OpenPCICROM(path, &opened);
    if (status == 0)
        *fd = opened;
    return status;
}

int OpenPCICROM(const char* path, int* fd)
{
    return openInto(fd, path, O_RDONLY);
}

int OpenDevice(int* fd, const char* path)
{
    return openInto(fd, path, O_RDWR);
}

long MemoryRead(int fd, void* buffer, unsigned int length)
{
    return read(fd, buffer, length);
}

long MemorySeek(int fd, long offset, int whence)
{
    return lseek(fd, offset, whence);
}

int SeekAndRead32BitBIOS(Bios32Header* header, int fd)
{
    if (!header || fd == 0)
        return kPciBiosBadArgument;
    *header = {};
    errno = 0;
    if (MemorySeek(fd, kSearchStart, SEEK_SET) == -1)
        return errnoOr(-1);

    Bios32Header paragraph{};
    const ByteView bytes(&paragraph, sizeof paragraph);
    for (long address = kSearchStart; address < kSearchEnd; address += sizeof paragraph) {
        if (MemoryRead(fd, &paragraph, sizeof paragraph) != sizeof paragraph)
            break;
        if (bytes.characters().starts_with("_32_")) {
            *header = paragraph;
            return std::accumulate(bytes.begin(), bytes.end(), 0) % 256 == 0 ? 0 : kPciBiosBadChecksum;
        }
    }
    return errnoOr(-1);
}

int CopyBIOSAreaToMem(int fd, unsigned long address, void* buffer)
{
    if (fd == -1 || address == 0 || !buffer)
        return kPciBiosBadArgument;
    return readAt(fd, address, buffer, kBios32AreaSize, -2, -3);
}

int SeekAndReadBIOS(void* buffer, int fd, unsigned int length, unsigned long address)
{
    if (!buffer || fd == 0 || length == 0 || address == 0)
        return kPciBiosBadArgument;
    return readAt(fd, address, buffer, length, -3, -1);
}
