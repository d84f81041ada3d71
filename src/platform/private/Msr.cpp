#include "platform/Msr.h"

#include "core/Errors.h"
#include "core/Strings.h"
#include "machine/Hardware.h"

#include <cerrno>
#include <fcntl.h>

using namespace vex;

namespace {

constexpr ssize_t kRegisterSize = sizeof(std::uint64_t);

[[noreturn]] void fail(const std::string& detail)
{
    throw VexError("Failed to access CPU MSR registers", detail, "");
}

[[noreturn]] void failTransfer(const char* operation, ssize_t transferred, int cpu, unsigned msr)
{
    // A short transfer sets no error number, and an older one would mislead.
    fail(strprintf("%s failed cpu %d offset 0x%x errno %d", operation, cpu, msr, transferred < 0 ? errno : 0));
}

// The texts speak of reading also when a write was meant; stored reports know them so.
FileDescriptor OpenMsrDevice(int cpu)
{
    const std::string path = strprintf("/dev/cpu/%d/msr", cpu);
    FileDescriptor device = machine::openDevice(path, O_RDWR);
    if (device)
        return device;
    if (errno == EIO)
        fail(strprintf("hwxReadMSR cpu %d does not support MSR. ", cpu));
    if (errno == ENXIO)
        fail(strprintf("hwxReadMSR cpu %d does not have a %s node. ", cpu, path.c_str()));
    fail("hwxReadMSR unable to open " + path + ". ");
}

} // namespace

bool hwxReadMsrByProcessor(int msr, int* low, int* high, int cpu)
{
    const FileDescriptor device = OpenMsrDevice(cpu);
    const auto number = static_cast<std::uint32_t>(msr);
    std::uint64_t value = 0;
    if (const ssize_t count = machine::readDevice(device, &value, sizeof value, number); count != kRegisterSize)
        failTransfer("hwxReadMSR pread", count, cpu, number);
    *high = static_cast<int>(value >> 32);
    *low = static_cast<int>(value);
    return true;
}

bool hwxWriteMsrByProcessor(int msr, int low, int high, int cpu)
{
    const FileDescriptor device = OpenMsrDevice(cpu);
    const auto number = static_cast<std::uint32_t>(msr);
    const std::uint64_t value = std::uint64_t{static_cast<std::uint32_t>(high)} << 32 | static_cast<std::uint32_t>(low);
    if (const ssize_t count = machine::writeDevice(device, &value, sizeof value, number); count != kRegisterSize)
        failTransfer("hwxWriteMSR pwrite", count, cpu, number);
    return true;
}
