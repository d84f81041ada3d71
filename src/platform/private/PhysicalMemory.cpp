#include "platform/PhysicalMemory.h"

#include "base/ErrorText.h"
#include "core/DebugOutput.h"
#include "machine/Hardware.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace vex;

long PageSize = getpagesize();

namespace {

/// The whole pages around the wanted bytes. Offsets count from the first page.
class Window {
public:
    Window(void* destination, std::uint64_t address, std::size_t length)
        : m_destination(static_cast<std::uint8_t*>(destination)), m_lead(address % m_page), m_start(address - m_lead),
          m_end(m_lead + length), m_size((m_end + m_page - 1) / m_page * m_page)
    {}

    /// An empty window counts as one page, for it is asked for like any other.
    std::size_t pageCount() const { return std::max<std::size_t>(m_size / m_page, 1); }

    bool copyAtOnce(const FileDescriptor& memory) const { return copy(memory, 0, m_size); }

    bool copyPageByPage(const FileDescriptor& memory) const
    {
        const std::size_t size = std::min(m_page, m_size);
        bool complete = true;
        for (std::size_t i = 0; i < pageCount(); ++i) {
            if (copy(memory, i * m_page, size))
                continue;
            complete = false;
            dbgprintf("call to mmap(NULL, %ld, PROT_READ, MAP_SHARED, fd, %ld) failed:\n%s\n", static_cast<long>(size),
                      static_cast<long>(m_start + i * m_page), errorText(errno).c_str());
        }
        return complete;
    }

private:
    bool copy(const FileDescriptor& memory, std::size_t offset, std::size_t size) const
    {
        const machine::Mapping pages = machine::mapDevice(memory, m_start + offset, size);
        if (!pages)
            return false;
        const std::size_t first = std::max(offset, m_lead);
        const std::size_t end = std::min(offset + size, m_end);
        std::copy_n(pages.get() + (first - offset), end - first, m_destination + (first - m_lead));
        return true;
    }

    std::size_t m_page = PageSize;
    std::uint8_t* m_destination;
    std::size_t m_lead;
    std::uint64_t m_start;
    std::size_t m_end;
    std::size_t m_size;
};

} // namespace

long CopyPhysicalMemory(void* destination, unsigned long address, long length)
{
    if (length < 0)
        return 0;
    const Window window(destination, address, length);

    const FileDescriptor memory = machine::openDevice("/dev/mem", O_RDONLY);
    if (!memory) {
        const std::string reason = errorText(errno);
        for (std::size_t i = 0; i < window.pageCount(); ++i)
            std::fprintf(stderr, "error opening /dev/mem: %s\n", reason.c_str());
        return 0;
    }

    // One forbidden page makes the kernel refuse the whole mapping, and the other pages are still worth having.
    const bool complete = (window.pageCount() > 1 && window.copyAtOnce(memory)) || window.copyPageByPage(memory);
    return complete ? length : 0;
}

unsigned long GetPhysicalAddressFromVirtual(void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}
