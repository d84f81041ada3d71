#include "platform/PortIo.h"

#include "base/ErrorText.h"
#include "core/Errors.h"
#include "machine/Hardware.h"

#include <cerrno>

using namespace vex;

namespace {

template <typename Value>
constexpr machine::PortWidth kWidthOf{8 * sizeof(Value)};

// The privilege belongs to the thread, so having raised it once is worth nothing to the next call.
void requireIoPrivilege()
{
    if (!machine::raiseIoPrivilege()) {
        const std::string reason = errorText(errno);
        throw VexError("Internal diagnostic error", reason, "");
    }
}

template <typename Value>
Value input(unsigned long port)
{
    requireIoPrivilege();
    return static_cast<Value>(machine::readPort(static_cast<std::uint16_t>(port), kWidthOf<Value>));
}

template <typename Value>
void output(unsigned long port, Value value)
{
    requireIoPrivilege();
    machine::writePort(static_cast<std::uint16_t>(port), kWidthOf<Value>, value);
}

} // namespace

unsigned char hwxIoportinb(unsigned int port)
{
    return input<unsigned char>(port);
}

unsigned short hwxIoportinw(unsigned int port)
{
    return input<unsigned short>(port);
}

unsigned int hwxIoportinl(unsigned int port)
{
    return input<unsigned int>(port);
}

void hwxIoportoutb(unsigned int port, unsigned char value)
{
    output(port, value);
}

void hwxIoportoutw(unsigned int port, unsigned short value)
{
    output(port, value);
}

void hwxIoportoutl(unsigned int port, unsigned int value)
{
    output(port, value);
}

unsigned char hwxGetPhysicalByte(unsigned long address)
{
    return input<unsigned char>(address);
}

unsigned short hwxGetPhysicalWord(unsigned long address)
{
    return input<unsigned short>(address);
}

unsigned int hwxGetPhysicalDWord(unsigned long address)
{
    return input<unsigned int>(address);
}

void hwxSetPhysicalByte(unsigned long address, unsigned char value)
{
    output(address, value);
}

void hwxSetPhysicalWord(unsigned long address, unsigned short value)
{
    output(address, value);
}

void hwxSetPhysicalDWord(unsigned long address, unsigned int value)
{
    output(address, value);
}
