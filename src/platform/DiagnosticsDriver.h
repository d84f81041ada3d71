// The kernel diagnostics driver behind "/dev/zqhwxkd". Every result is a status: 0 for success, 1 for failure.
//
// The first request opens the node, and it stays open until the library is unloaded. When that one attempt fails, so
// does every request of the process. Any thread may make requests.
#pragma once

#include "support/Export.h"

/// What the driver fills in for the PAE query. The library does not look into it.
struct hwxMemData {
    unsigned char opaque[537288];
};

/// Passes the request and `inBuffer` to the driver, which answers in that same buffer. The other arguments are not
/// used; `bytesReturned` is never written.
VEX_EXPORT int VexDeviceIoControl(unsigned request, void* inBuffer, unsigned inSize, void* outBuffer, unsigned outSize,
                                  unsigned* bytesReturned, char* callerName);

/// Makes the PAE query. The result says whether the driver answered, not whether PAE is on.
VEX_EXPORT int GetPaeEnabled(hwxMemData* data);

/// The result of the one attempt to open the node, which the first call makes.
VEX_EXPORT int CheckInitialized();

/// Opens the node unless it is open. It takes no lock.
VEX_EXPORT int InitializePhysicalHardware();

/// Closes the node if it is open, and answers 0. It takes no lock, and no request opens the node again.
VEX_EXPORT int CleanupPhysicalHardware();

/// Hooks that have nothing to do on Linux.
VEX_EXPORT void hwxPrepareDriver(const char* driverName, const char* driverPath);
VEX_EXPORT void hwxRemoveDriver(const char* driverName);
