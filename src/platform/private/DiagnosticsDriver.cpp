#include "platform/DiagnosticsDriver.h"

#include "core/DebugOutput.h"
#include "machine/Hardware.h"
#include "support/Mutex.h"

#include <fcntl.h>
#include <optional>

using namespace vex;

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr unsigned kPaeQuery = 0xCDD0;

Mutex driverMutex;
std::optional<int> openResult;
FileDescriptor node;

// Defined after the mutex and the node, so that it is destroyed before them.
const struct PhysicalHardwareDestructorCleanup {
    ~PhysicalHardwareDestructorCleanup()
    {
        const MutexLock lock(driverMutex, kLockTimeOut, 139);
        CleanupPhysicalHardware();
    }
} cleanupAtUnload;

} // namespace

int VexDeviceIoControl(unsigned request, void* inBuffer, unsigned, void*, unsigned, unsigned*, char*)
{
    if (CheckInitialized() != kSuccess || !node)
        return kFailure;
    if (machine::controlDevice(node, request, inBuffer) < 0) {
        dbgprintf("ioctl failed to retrieve the data\n");
        return kFailure;
    }
    return kSuccess;
}

int GetPaeEnabled(hwxMemData* data)
{
    return VexDeviceIoControl(kPaeQuery, data, sizeof *data, data, sizeof *data, nullptr, nullptr);
}

int CheckInitialized()
{
    const MutexLock lock(driverMutex, kLockTimeOut, 99);
    if (!openResult)
        openResult = InitializePhysicalHardware();
    return *openResult;
}

int InitializePhysicalHardware()
{
    if (!node)
        node = machine::openDevice("/dev/zqhwxkd", O_RDONLY);
    return node ? kSuccess : kFailure;
}

int CleanupPhysicalHardware()
{
    node.close();
    return kSuccess;
}

void hwxPrepareDriver(const char*, const char*) {}

void hwxRemoveDriver(const char*) {}
